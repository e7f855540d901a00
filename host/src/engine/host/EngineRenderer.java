package engine.host;

/** The engine's entry points in the module library: the host's surface and frame loop drive them. */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** The folder the asset files are read from (the package's assets). Call before nativeInit. */
    public static native void nativeSetResourceRoot(String path);
    /** The surface exists: sets the frame size and density and launches the application once. */
    public static native void nativeInit(int widthPixels, int heightPixels, int dpi);
    /** Runs one frame. */
    public static native void nativeRender();
    /** The activity paused: the application goes to the background. */
    public static native void nativeOnPause();
    /** The activity resumed: the application comes back to the foreground. */
    public static native void nativeOnResume();
    /** Writes the frame just run as a PNG at the surface's pixel size; false when it cannot be written. */
    public static native boolean nativeWriteFramePng(String path);
    /** A short name of the running scene, or an empty text when none runs. */
    public static native String nativeRunningScene();
    /** A touch at a surface pixel (origin top left): phase 0 down, 1 moved, 2 up, 3 cancelled. */
    public static native void nativeTouch(int phase, int id, float x, float y);
    /** A key pressed and released (the engine's key code; 6 is the back key). */
    public static native void nativeKey(int code);
    /** What the module noted since the last call: scene change requests and server requests, in order. */
    public static native String[] nativeTakeNotes();
    /**
     * A test step of a host script, never called on a device: "clock" moves the module's clock ahead by the
     * value in seconds, "level" sets the player level. The note to print, or null when the step was refused.
     */
    public static native String nativeDebugStep(String what, String value);
    /** The surface pixel of a named control of the running screen, or null when none is shown. */
    public static native float[] nativeControlPosition(String name);
}
