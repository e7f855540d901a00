/*
 * Converts texts between the game and the host and guards each call into it. A call first goes
 * through prepare, which fills the method table and yields the environment, and afterwards through
 * checkException, which clears anything thrown. Texts go out as a HostString and come back through
 * jstringToString.
 */
#include "module/platform/HostCall.h"

#include "engine/render/Utf8.h"
#include "module/util/QVLog.h"

namespace hostcall {

namespace {

// Host strings are UTF-16; the game's texts are UTF-8 (malformed bytes become U+FFFD).
std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string units;
    units.reserve(text.size());
    for (const char32_t codePoint : engine::utf8ToCodePoints(text)) {
        // Code points above U+FFFF need a surrogate pair: U+1F600 leaves offset 0xF600, which
        // splits into 0xD83D and 0xDE00.
        if (codePoint >= 0x10000) {
            const char32_t offset = codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return units;
}

std::string utf16ToUtf8(const jchar* units, jsize length)
{
    std::u32string codePoints;
    codePoints.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const char32_t unit = units[i];
        // A high surrogate counts only with a low one right after it; the bounds test comes before
        // the read of the next unit, and the extra step skips the unit already used.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // A surrogate without its partner is no character, so it becomes the replacement
            // character.
            codePoints.push_back(0xFFFD);
        } else {
            codePoints.push_back(unit);
        }
    }
    return engine::codePointsToUtf8(codePoints);
}

} // namespace

HostString::HostString(JNIEnv* env, const std::string& text) : _env(env)
{
    const std::u16string units = utf8ToUtf16(text);
    // NewString takes UTF-16 with a length, whereas NewStringUTF expects Java's modified UTF-8,
    // which encodes characters above U+FFFF differently.
    _string = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

HostString::~HostString()
{
    if (_string)
        _env->DeleteLocalRef(_string);
}

std::string jstringToString(JNIEnv* env, jstring string, bool release)
{
    if (!string)
        return {};
    std::string text;
    const jsize length = env->GetStringLength(string);
    // No other JNI call may be made until the release, so the conversion works only on native
    // memory. If no pointer is given, the text stays empty and the reference is still deleted when
    // asked.
    if (const jchar* units = env->GetStringCritical(string, nullptr)) {
        text = utf16ToUtf8(units, length);
        env->ReleaseStringCritical(string, units);
    }
    if (release)
        env->DeleteLocalRef(string);
    return text;
}

bool checkException(JNIEnv* env, const char* operation, const char* format)
{
    if (!env || !env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    qv::log(format, operation);
    return true;
}

JNIEnv* prepare(const jmethodID& method, const char* operation)
{
    // Must come before the test below, since it is what fills the fields being tested.
    JNI::init();
    if (!Env::jni || !Env::activity || !method) {
        qv::log("JNI Exception detected in %s", operation);
        return nullptr;
    }
    return Env::jni;
}

} // namespace hostcall
