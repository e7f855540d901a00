/*
 * Maps each result code to a fixed English text through one switch.
 */
#include "soundlib/Result.h"

namespace soundlib {

const char* resultText(Result result)
{
    switch (result) {
    case Result::Ok: return "ok";
    case Result::ErrInvalidParam: return "invalid parameter";
    case Result::ErrFileNotFound: return "file not found";
    case Result::ErrInvalidHandle: return "invalid channel handle";
    case Result::ErrNotInitialised: return "system not initialised";
    case Result::ErrInitialised: return "only allowed before init";
    case Result::ErrChannelUnavailable: return "no channel available";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "unknown result";
}

} // namespace soundlib
