#pragma once
// The call pattern shared by every call to the host: fill the table, convert, call, check.

#include "module/platform/JNI.h"

#include <jni.h>

#include <string>

namespace hostcall {

/// A host string made from a UTF-8 text for one call; its local reference goes with it.
class HostString {
public:
    HostString(JNIEnv* env, const std::string& text);
    ~HostString();
    HostString(const HostString&) = delete;
    HostString& operator=(const HostString&) = delete;
    jstring get() const { return _string; }

private:
    JNIEnv* _env;
    jstring _string;
};

/// The UTF-8 text of a host string; empty for null. With release set, the local reference is deleted.
std::string jstringToString(JNIEnv* env, jstring string, bool release);

/// Logs a pending host exception with the format (which takes the operation's text) and clears it,
/// so the next call into the host is legal. Answers whether there was one.
bool checkException(JNIEnv* env, const char* operation, const char* format = "JNI Exception detected in %s");

/// Fills the method table and answers the environment for calling the method, or null when the call
/// cannot be made (no activity, or the host lacks the method), which is logged as a failed call.
/// The method is the table's own field, read only once the table is filled.
JNIEnv* prepare(const jmethodID& method, const char* operation);

/// Calls a void method of the activity. Answers false when the call was not made or threw.
template <typename... Args>
bool callVoid(const jmethodID& method, const char* operation, Args... args)
{
    JNIEnv* env = prepare(method, operation);
    if (!env)
        return false;
    env->CallVoidMethod(Env::activity, method, args...);
    return !checkException(env, operation);
}

/// Calls a boolean method; any non-zero answer is true; false when the call failed.
template <typename... Args>
bool callBool(const jmethodID& method, const char* operation, Args... args)
{
    JNIEnv* env = prepare(method, operation);
    if (!env)
        return false;
    const jboolean answer = env->CallBooleanMethod(Env::activity, method, args...);
    return !checkException(env, operation) && answer != JNI_FALSE;
}

/// Calls an int method; 0 when the call failed.
template <typename... Args>
int callInt(const jmethodID& method, const char* operation, Args... args)
{
    JNIEnv* env = prepare(method, operation);
    if (!env)
        return 0;
    const jint answer = env->CallIntMethod(Env::activity, method, args...);
    return checkException(env, operation) ? 0 : answer;
}

/// Calls a method answering a string; empty for null or when the call failed.
template <typename... Args>
std::string callString(const jmethodID& method, const char* operation, Args... args)
{
    JNIEnv* env = prepare(method, operation);
    if (!env)
        return {};
    auto answer = static_cast<jstring>(env->CallObjectMethod(Env::activity, method, args...));
    if (checkException(env, operation)) {
        if (answer)
            env->DeleteLocalRef(answer);
        return {};
    }
    return jstringToString(env, answer, true);
}

/// The handle of a callback as a Java long: its full 64 bits, 0 for an empty callback.
template <typename Callback>
jlong issueHandle(Callback callback)
{
    return static_cast<jlong>(Env::callbacks.issue(std::move(callback)));
}

/// Forgets a handle after a call that did not reach the host, so that nothing waits for an answer
/// that cannot come; a late answer to it is then ignored as unknown.
inline void dropHandleIfFailed(bool called, jlong handle)
{
    if (!called && handle != 0)
        Env::callbacks.drop(static_cast<std::uint64_t>(handle));
}

} // namespace hostcall
