package com.quenvari.talvessa.vemo;

import com.talvessa.utils.NativeBridge;
import engine.host.EngineRenderer;

import java.nio.file.Path;

/**
 * The game's main job through the host's road: loads the module library, hands over the activity,
 * creates the surface, drives frames and prints the host calls and scene changes it saw.
 * Options: --library PATH (else java.library.path), --assets DIR, --frames N, --size WxH, --dpi N,
 * --script FILE (host answers and injected input, see HostScript and InputScript; without one the built-in
 * run accepts the privacy agreement, presses Play and stops eleven seconds after the factory is reached),
 * --background-at N (the activity pauses for a second at frame N), --fps N (frames a second of wall time,
 * as a device draws them, so replies of the game server arrive in between; 0 runs unpaced).
 */
public final class HostMain {
    private HostMain() {}

    /** Injects the step; false when its control is not shown yet (it is tried again unless `last`). */
    private static boolean inject(InputScript.Step step, int frame, boolean last) {
        String[] w = step.words;
        switch (step.kind) {
        case "tap" -> {
            float x = Float.parseFloat(w[0]);
            float y = Float.parseFloat(w[1]);
            System.out.printf("frame %4d  input       tap %.0f %.0f%n", frame, x, y);
            EngineRenderer.nativeTouch(0, 1, x, y);
            EngineRenderer.nativeTouch(2, 1, x, y);
        }
        case "touch" -> {
            int phase = switch (w[0]) {
            case "down" -> 0;
            case "move" -> 1;
            case "up" -> 2;
            default -> 3;
            };
            System.out.printf("frame %4d  input       touch %s %s %s %s%n", frame, w[0], w[1], w[2], w[3]);
            EngineRenderer.nativeTouch(phase, Integer.parseInt(w[1]), Float.parseFloat(w[2]), Float.parseFloat(w[3]));
        }
        case "key" -> {
            int code = w[0].equals("back") ? 6 : Integer.parseInt(w[0]);
            System.out.printf("frame %4d  input       key %s%n", frame, w[0]);
            EngineRenderer.nativeKey(code);
        }
        case "press" -> {
            float[] at = EngineRenderer.nativeControlPosition(w[0]);
            if (at == null) {
                if (!last)
                    return false;
                System.out.printf("frame %4d  input       press %s (not shown)%n", frame, w[0]);
                return true;
            }
            System.out.printf("frame %4d  input       press %s at %.0f %.0f%n", frame, w[0], at[0], at[1]);
            EngineRenderer.nativeTouch(0, 1, at[0], at[1]);
            EngineRenderer.nativeTouch(2, 1, at[0], at[1]);
        }
        default -> {}
        }
        return true;
    }

    public static void main(String[] args) throws Exception {
        String library = "";
        String assets = "";
        String script = "";
        int frames = -1;
        int fps = 60;
        int width = 1920;
        int height = 1080;
        int dpi = 480;
        int backgroundAt = -1;
        java.util.Map<Integer, String> pictures = new java.util.TreeMap<>();
        for (int i = 0; i + 1 < args.length; i += 2) {
            String value = args[i + 1];
            switch (args[i]) {
            case "--library" -> library = value;
            case "--assets" -> assets = value;
            case "--script" -> script = value;
            case "--frames" -> frames = Integer.parseInt(value);
            case "--fps" -> fps = Integer.parseInt(value);
            case "--dpi" -> dpi = Integer.parseInt(value);
            case "--background-at" -> backgroundAt = Integer.parseInt(value);
            case "--png" -> {
                // FRAME=PATH: the draw list of that frame painted into a PNG.
                int split = value.indexOf('=');
                if (split <= 0 || split == value.length() - 1)
                    throw new IllegalArgumentException("--png takes FRAME=PATH, not " + value);
                pictures.put(Integer.parseInt(value.substring(0, split)), value.substring(split + 1));
            }
            case "--size" -> {
                String[] parts = value.split("x");
                width = Integer.parseInt(parts[0]);
                height = Integer.parseInt(parts[1]);
            }
            default -> throw new IllegalArgumentException("unknown option " + args[i]);
            }
        }

        GameActivity activity = new GameActivity(script.isEmpty() ? new HostScript() : HostScript.load(Path.of(script)));
        InputScript input = script.isEmpty() ? InputScript.builtIn() : InputScript.load(Path.of(script));
        // The built-in run plays on the channel that shows the server's announcement.
        if (script.isEmpty())
            activity.script().answer("getCurrentPlatform", "YJ");
        // A run that stops after a scene has a ceiling; one without runs its frames (120 unless told).
        if (frames < 0)
            frames = input.stopFrames >= 0 ? 3600 : 120;
        int[] frame = {0};
        activity.setCallListener(call -> System.out.printf("frame %4d  host call   %s%n", frame[0], call));

        System.out.println("host: loading the module library");
        GameActivity.loadModule(library);
        NativeBridge.initActivity(activity);
        if (!assets.isEmpty())
            // Absolute: the module resolves names to paths and reads those paths again.
            EngineRenderer.nativeSetResourceRoot(Path.of(assets).toAbsolutePath().toString());
        System.out.printf("host: surface %dx%d at %d dpi%n", width, height, dpi);
        EngineRenderer.nativeInit(width, height, dpi);

        String scene = "";
        int stopAt = -1;
        final long frameNanos = fps > 0 ? 1_000_000_000L / fps : 0;
        long nextFrame = System.nanoTime();
        for (frame[0] = 1; frame[0] <= frames; ++frame[0]) {
            nextFrame += frameNanos;
            final long wait = nextFrame - System.nanoTime();
            if (wait > 0)
                Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
            if (frame[0] == backgroundAt) {
                System.out.printf("frame %4d  activity    paused%n", frame[0]);
                EngineRenderer.nativeOnPause();
            } else if (backgroundAt > 0 && frame[0] == backgroundAt + 60) {
                System.out.printf("frame %4d  activity    resumed%n", frame[0]);
                EngineRenderer.nativeOnResume();
            }
            for (InputScript.Step step : input.steps)
                if (step.frame == frame[0] && !inject(step, frame[0], step.frame - step.planned >= 600))
                    ++step.frame;
            EngineRenderer.nativeRender();
            for (String note : EngineRenderer.nativeTakeNotes())
                System.out.printf("frame %4d  %s%n", frame[0], note);
            String picture = pictures.get(frame[0]);
            if (picture != null) {
                boolean written = EngineRenderer.nativeWriteFramePng(picture);
                System.out.printf("frame %4d  picture     %s%s%n", frame[0], picture, written ? "" : " (not written)");
            }
            String running = EngineRenderer.nativeRunningScene();
            if (!running.equals(scene)) {
                System.out.printf("frame %4d  scene       %s%n", frame[0], running.isEmpty() ? "(none)" : running);
                scene = running;
                if (stopAt < 0 && !input.stopScene.isEmpty() && running.equals(input.stopScene))
                    stopAt = frame[0] + input.stopFrames;
            }
            if (frame[0] == stopAt) {
                ++frame[0];
                break;
            }
        }
        activity.awaitAnswers();
        System.out.printf("host: %d frames, %d host calls, running scene %s%n", frame[0] - 1, activity.calls().length,
                scene.isEmpty() ? "(none)" : scene);
    }
}
