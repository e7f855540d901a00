/*
 * Wraps zlib's one-call functions in argument checks and a log line, moving the source ahead of
 * the destination; zlib's own result code is handed back either way.
 */
#include "module/util/ZlibPacking.h"

#include "module/util/QVLog.h"

#include <zlib.h>

namespace qv {

int zcompress(const unsigned char* source, unsigned long sourceLength, unsigned char* destination,
              unsigned long* destinationLength)
{
    // A null source is accepted only with length 0; a refusal here returns before the log line and
    // leaves the destination length as it was.
    if (!destination || !destinationLength || (!source && sourceLength > 0))
        return Z_STREAM_ERROR;
    const int result = compress(destination, destinationLength, source, sourceLength);
    if (result != Z_OK)
        qv::log("zcompress failed with %d for %lu bytes", result, sourceLength);
    return result;
}

int zdecompress(const unsigned char* source, unsigned long sourceLength, unsigned char* destination,
                unsigned long* destinationLength)
{
    if (!destination || !destinationLength || (!source && sourceLength > 0))
        return Z_STREAM_ERROR;
    const int result = uncompress(destination, destinationLength, source, sourceLength);
    if (result != Z_OK)
        qv::log("zdecompress failed with %d for %lu bytes", result, sourceLength);
    return result;
}

} // namespace qv
