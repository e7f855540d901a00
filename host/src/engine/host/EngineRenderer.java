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
    /**
     * What hides the screen in the frame just run: 0 nothing, 1 the fade's colour alone is drawn (opaque, or with
     * nothing under it), 2 every pixel is one colour.
     */
    public static native int nativeLastFrameHidden();
    /** A short name of the running scene, or an empty text when none runs. */
    public static native String nativeRunningScene();
    /** A touch at a surface pixel (origin top left): phase 0 down, 1 moved, 2 up, 3 cancelled. */
    public static native void nativeTouch(int phase, int id, float x, float y);
    /**
     * Whether a touch now would be lost (scenes are changing, or, for one beginning, the waiting layer is up): a
     * scripted one waits.
     */
    public static native boolean nativeTouchesHeldBack(boolean beginning);
    /** A key pressed and released (the engine's key code; 6 is the back key). */
    public static native void nativeKey(int code);
    /** What the module noted since the last call: scene change requests and server requests, in order. */
    public static native String[] nativeTakeNotes();
    /**
     * A test step of a host script, never called on a device: "clock" moves the module's clock ahead by the
     * value in seconds, "level" sets the player level. The note to print, or null when the step was refused.
     */
    public static native String nativeDebugStep(String what, String value);
    /**
     * Fixes the module's clock at `start` (seconds since the epoch); each nativeEndFrame moves it on by
     * `frameSeconds` and waits for the server's replies, so a run stepped faster than real time repeats.
     */
    public static native void nativeSetFixedClock(double start, double frameSeconds);
    /** Moves a fixed clock on (a day passing between two frames). */
    public static native void nativeAdvanceClock(double seconds);
    /** The module's clock, seconds since the epoch. */
    public static native double nativeClock();
    /**
     * After a frame: notes the popups that opened, moves a fixed clock on and waits for the replies of the
     * requests sent; false when one is late.
     */
    public static native boolean nativeEndFrame();
    /** What the run did: "hunts H, caught C, zombies Z, coins K, premium P, level L, sections saved N, digest D". */
    public static native String nativeRunSummary();
    /** Sends the saves waiting for the next upload round now. */
    public static native void nativeSendSaves();
    /** The last text of each save section this process put into an upload, as "KEY\tTEXT". */
    public static native String[] nativeSentSections();
    /**
     * While a hunt is the running scene: its frame count (which moves only on a frame the hunt ran; it wraps) and
     * 1 when its pause screen is up, else 0; -1 and 0 outside a hunt.
     */
    public static native int[] nativeHuntFrame();
    /** The surface pixel of a named control of the running screen, or null when none is shown. */
    public static native float[] nativeControlPosition(String name);
}
