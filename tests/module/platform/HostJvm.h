#pragma once
// Test helper: the process's one embedded JVM with the host jar, the module loaded the way the host
// loads it, and the stand-in activity's script and call record reached over JNI.

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "module/platform/JNI.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace hosttest {

/// The JVM, created on first use on the calling (main) thread.
inline JNIEnv* env()
{
    static JNIEnv* mainEnv = [] {
        static std::string classPath = std::string("-Djava.class.path=") + ZH_HOST_JAR;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* created = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK)
            return static_cast<JNIEnv*>(nullptr);
        return created;
    }();
    return mainEnv;
}

inline void expectNoException(JNIEnv* e)
{
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "a Java exception escaped";
    }
}

inline jclass findClass(const char* name)
{
    jclass found = env()->FindClass(name);
    expectNoException(env());
    return found;
}

/// A Java string from UTF-8 bytes (the JNI's own form cannot carry characters outside the BMP).
inline jstring text(const std::string& value)
{
    JNIEnv* e = env();
    jbyteArray bytes = e->NewByteArray(static_cast<jsize>(value.size()));
    e->SetByteArrayRegion(bytes, 0, static_cast<jsize>(value.size()), reinterpret_cast<const jbyte*>(value.data()));
    jclass stringClass = e->FindClass("java/lang/String");
    auto made = static_cast<jstring>(
        e->NewObject(stringClass, e->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V"), bytes, e->NewStringUTF("UTF-8")));
    e->DeleteLocalRef(bytes);
    e->DeleteLocalRef(stringClass);
    return made;
}

inline std::string toString(jstring value)
{
    if (!value)
        return {};
    const char* chars = env()->GetStringUTFChars(value, nullptr);
    std::string result(chars);
    env()->ReleaseStringUTFChars(value, chars);
    return result;
}

/// Loads the module library through the host's loader, once: the JVM runs the module's load hook.
inline void loadModule()
{
    static const bool loaded = [] {
        jclass activityClass = findClass("com/quenvari/talvessa/vemo/GameActivity");
        jmethodID load = env()->GetStaticMethodID(activityClass, "loadModule", "(Ljava/lang/String;)V");
        env()->CallStaticVoidMethod(activityClass, load, text(ZH_MODULE_LIBRARY));
        expectNoException(env());
        return true;
    }();
    (void)loaded;
}

/// A new stand-in activity with the default script (a global reference).
inline jobject newActivity()
{
    jclass activityClass = findClass("com/quenvari/talvessa/vemo/GameActivity");
    jobject activity = env()->NewObject(activityClass, env()->GetMethodID(activityClass, "<init>", "()V"));
    expectNoException(env());
    return env()->NewGlobalRef(activity);
}

/// Hands the activity to the module through the host's NativeBridge class.
inline void initActivity(jobject activity)
{
    jclass bridge = findClass("com/talvessa/utils/NativeBridge");
    env()->CallStaticVoidMethod(bridge, env()->GetStaticMethodID(bridge, "initActivity", "(Ljava/lang/Object;)V"), activity);
    expectNoException(env());
}

inline jobject scriptOf(jobject activity)
{
    jclass activityClass = env()->GetObjectClass(activity);
    return env()->CallObjectMethod(activity,
                                   env()->GetMethodID(activityClass, "script", "()Lcom/quenvari/talvessa/vemo/HostScript;"));
}

/// The method answers the value (as the script's text form).
inline void scriptAnswer(jobject activity, const std::string& method, const std::string& value)
{
    jobject script = scriptOf(activity);
    env()->CallVoidMethod(script, env()->GetMethodID(env()->GetObjectClass(script), "answer", "(Ljava/lang/String;Ljava/lang/String;)V"),
                          text(method), text(value));
    expectNoException(env());
}

/// The method throws.
inline void scriptFail(jobject activity, const std::string& method)
{
    jobject script = scriptOf(activity);
    env()->CallVoidMethod(script, env()->GetMethodID(env()->GetObjectClass(script), "fail", "(Ljava/lang/String;)V"), text(method));
    expectNoException(env());
}

/// The request is never answered.
inline void scriptSilent(jobject activity, const std::string& method)
{
    jobject script = scriptOf(activity);
    env()->CallVoidMethod(script, env()->GetMethodID(env()->GetObjectClass(script), "silent", "(Ljava/lang/String;)V"), text(method));
    expectNoException(env());
}

/// The request's answer carries these values.
inline void scriptReply(jobject activity, const std::string& method, const std::vector<std::string>& values)
{
    jobject script = scriptOf(activity);
    jobjectArray array = env()->NewObjectArray(static_cast<jsize>(values.size()), findClass("java/lang/String"), nullptr);
    for (std::size_t i = 0; i < values.size(); ++i)
        env()->SetObjectArrayElement(array, static_cast<jsize>(i), text(values[i]));
    env()->CallVoidMethod(script,
                          env()->GetMethodID(env()->GetObjectClass(script), "reply", "(Ljava/lang/String;[Ljava/lang/String;)V"),
                          text(method), array);
    expectNoException(env());
}

/// The calls the activity recorded, oldest first.
inline std::vector<std::string> calls(jobject activity)
{
    auto array = static_cast<jobjectArray>(
        env()->CallObjectMethod(activity, env()->GetMethodID(env()->GetObjectClass(activity), "calls", "()[Ljava/lang/String;")));
    std::vector<std::string> result;
    for (jsize i = 0; i < env()->GetArrayLength(array); ++i)
        result.push_back(toString(static_cast<jstring>(env()->GetObjectArrayElement(array, i))));
    return result;
}

inline void clearCalls(jobject activity)
{
    env()->CallVoidMethod(activity, env()->GetMethodID(env()->GetObjectClass(activity), "clearCalls", "()V"));
}

/// Waits until the activity's answer thread has handed over every queued answer.
inline void awaitAnswers(jobject activity)
{
    env()->CallVoidMethod(activity, env()->GetMethodID(env()->GetObjectClass(activity), "awaitAnswers", "()V"));
    expectNoException(env());
}

/// The activity sends its last answer once more, with the same handle.
inline void answerAgain(jobject activity)
{
    env()->CallVoidMethod(activity, env()->GetMethodID(env()->GetObjectClass(activity), "answerAgain", "()V"));
}

inline long long lastHandle(jobject activity)
{
    return env()->CallLongMethod(activity, env()->GetMethodID(env()->GetObjectClass(activity), "lastHandle", "()J"));
}

/// Runs what the host's answers queued for the main thread.
inline void drainMainThread() { engine::MainThreadQueue::shared().drain(); }

using support::LogCapture;

/// The module loaded and one activity handed over, shared by the tests of a process.
inline jobject sharedActivity()
{
    static jobject activity = [] {
        loadModule();
        jobject made = newActivity();
        initActivity(made);
        return made;
    }();
    return activity;
}

} // namespace hosttest
