package com.talvessa.utils;

/**
 * The game module's native result functions. The activity hands itself over with initActivity before the
 * engine launches; every answer to a request carries back the request's 64-bit callback handle.
 */
public final class NativeBridge {
    private NativeBridge() {}

    /** Hands the activity to the module's host bridge. */
    public static native void initActivity(Object activity);

    /** Notices, called on the engine's thread. */
    public static native void gamePause();
    public static native void gameResume();
    public static native void GsADcallback(int value);

    /** Answers; any thread. */
    public static native void signInResult(boolean success, String userId, long handle);
    public static native void unlockResult(boolean unlocked, long handle);
    public static native void submitScoreResult(boolean success, long handle);
    public static native void getPlayerScoreResult(long points, long handle);
    public static native void playAdCallback(int result, long handle);
    public static native void verifyCallback(int verifyLevel, long handle);
    public static native void sdkLoginCallback(boolean success, String sdkId, String sdkToken, String extra, long handle);
    public static native void sdkLogoutCallback(long handle);
    public static native void adNoRefreshCallback(long handle);
    public static native void nativeCallback(long handle);
    public static native void nativeCallbackBool(boolean status, long handle);
    public static native void loadSnapshotCallback(boolean status, byte[] data, long handle);
    public static native void preloadDictionaryCallback(boolean status, String text, long handle);
    public static native void dialogResult(int button, long handle);
    public static native int initSDKState(String[] states);
    public static native void fbBestScoreCallback(int score, long handle);
    public static native void fbLoginCallback(boolean success, long handle);
}
