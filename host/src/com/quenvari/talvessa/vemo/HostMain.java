package com.quenvari.talvessa.vemo;

import com.talvessa.utils.NativeBridge;
import engine.host.EngineRenderer;

import java.nio.file.Path;

/**
 * The game's main job through the host's road: loads the module library, hands over the activity,
 * creates the surface, drives frames and prints the host calls and scene changes it saw.
 * Its options are HostOptions' (--help lists them). It exits 1 when the job failed: a picture it could not
 * write, or a script's stop scene never reached.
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
        case "debug" -> {
            String note = EngineRenderer.nativeDebugStep(w[0], w[1]);
            System.out.printf("frame %4d  debug       %s%n", frame, note != null ? note : w[0] + " " + w[1] + " (refused)");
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
        HostOptions options = HostOptions.parseOrExit(System.getProperty("zh.program", "host"), args);
        String library = options.library;
        String assets = options.assets;
        String script = options.script;
        int frames = options.frames;
        final int fps = options.fps;
        final int width = options.width;
        final int height = options.height;
        final int dpi = options.dpi;
        final int backgroundAt = options.backgroundAt;
        final java.util.Map<Integer, String> pictures = options.pictures;

        HostScript answers;
        InputScript input;
        try {
            answers = script.isEmpty() ? new HostScript() : HostScript.load(Path.of(script));
            input = script.isEmpty() ? InputScript.builtIn() : InputScript.load(Path.of(script));
        } catch (java.io.IOException | RuntimeException wrong) {
            System.err.println(System.getProperty("zh.program", "host") + ": the script " + script + " cannot be read: "
                    + wrong.getMessage() + " (--help shows the usage)");
            System.exit(2);
            return;
        }
        GameActivity activity = new GameActivity(answers);
        // The built-in run plays on the channel that shows the server's announcement.
        if (script.isEmpty())
            activity.script().answer("getCurrentPlatform", "YJ");
        // A run that stops after a scene has a ceiling; one without runs its frames (120 unless told).
        if (frames < 0)
            frames = input.stopFrames >= 0 ? 3600 : 120;
        int[] frame = {0};
        activity.setCallListener(call -> System.out.printf("frame %4d  host call   %s%n", frame[0], call));

        System.out.println("host: loading the module library");
        // The engine's, the module's and the bridge's log lines only when asked for; the library reads this
        // as it loads, before its first line.
        System.setProperty("zh.log", options.verbose ? "stderr" : "quiet");
        GameActivity.loadModule(library);
        NativeBridge.initActivity(activity);
        if (!assets.isEmpty())
            // Absolute: the module resolves names to paths and reads those paths again.
            EngineRenderer.nativeSetResourceRoot(Path.of(assets).toAbsolutePath().toString());
        System.out.printf("host: surface %dx%d at %d dpi%n", width, height, dpi);
        EngineRenderer.nativeInit(width, height, dpi);

        String scene = "";
        int stopAt = -1;
        java.util.List<String> failures = new java.util.ArrayList<>();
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
            for (InputScript.Step step : input.steps) {
                if (step.frame != frame[0])
                    continue;
                if (input.waitsForEarlierStep(step)) {
                    ++step.frame;
                    continue;
                }
                if (step.free < 0)
                    step.free = frame[0];
                if (inject(step, frame[0], frame[0] - step.free >= 600))
                    step.done = true;
                else
                    ++step.frame;
            }
            EngineRenderer.nativeRender();
            for (String note : EngineRenderer.nativeTakeNotes())
                System.out.printf("frame %4d  %s%n", frame[0], note);
            String picture = pictures.get(frame[0]);
            if (picture != null) {
                boolean written = EngineRenderer.nativeWriteFramePng(picture);
                if (!written)
                    failures.add("the picture " + picture + " could not be written");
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
        final int ran = frame[0] - 1;
        System.out.printf("host: %d frames, %d host calls, running scene %s%n", ran, activity.calls().length,
                scene.isEmpty() ? "(none)" : scene);
        if (!input.stopScene.isEmpty() && stopAt < 0)
            failures.add(input.stopScene + " never ran in " + ran + " frames");
        for (int late : pictures.keySet())
            if (late > ran)
                failures.add("the run ended before frame " + late + " of " + pictures.get(late));
        // The outcome on standard output too, where the run's story is read.
        for (String failure : failures)
            System.out.println("host: failed: " + failure);
        if (!failures.isEmpty())
            System.exit(1);
    }
}
