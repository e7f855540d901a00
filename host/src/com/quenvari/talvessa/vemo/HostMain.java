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

    /** The first touch id of a held control, apart from taps' id 1, so a tap may come while a hold lasts. */
    private static final int FIRST_HOLD_TOUCH = 2;
    /** The game's frame time: the module steps its scenes by it each frame. */
    private static final double GAME_FRAME_SECONDS = 1.0 / 60;
    /** The frames --background-at keeps the activity in the background. */
    private static final int BACKGROUND_FRAMES = 60;
    /** The next background: the frame the activity goes, and the frame it comes back; -1 when none is due. */
    private static int backgroundFrom = -1;
    private static int backgroundUntil = -1;
    /** The held touches by id: x, y and the frame they are let go. */
    private static final java.util.Map<Integer, float[]> holds = new java.util.TreeMap<>();
    private static boolean ended;
    private static String outageCommand = "";
    /** The outages under way: what is away and the frame it comes back. */
    private static final java.util.Map<String, Integer> outagesEnding = new java.util.TreeMap<>();

    /** Runs the outage command and waits for it, so the run sees the change at this frame whatever the machine. */
    private static void outage(int frame, String what, String how) {
        System.out.printf("frame %4d  outage      %s %s%n", frame, what, how);
        try {
            Process process = new ProcessBuilder(outageCommand, what, how).inheritIO().start();
            if (process.waitFor() != 0)
                failures.add("the outage command failed for " + what + " " + how);
        } catch (java.io.IOException | InterruptedException failed) {
            failures.add("the outage command cannot run: " + failed.getMessage());
        }
    }
    private static final java.util.List<String> failures = new java.util.ArrayList<>();
    /**
     * Whether the run is the first on its progress file: a run started again after a kill may find a step done
     * before the kill, even one before its first checkpoint (the consent agreed), so a control it waits for in vain
     * is not its failure.
     */
    private static boolean fromStart = true;

    /** The frame a run with a stop scene ends, -1 before that scene ran. */
    private static int stopAt = -1;

    /**
     * The game does not run frame `from` and on, or did not run it: the player's steps due from there (and the
     * releases of the holds) wait a frame, but for those that waited at `from` already.
     */
    private static void waitAFrame(java.util.List<InputScript.Step> steps, int from) {
        for (InputScript.Step step : steps)
            if (!step.done && step.frame >= from && step.waitedAt != from && step.kind.matches("tap|touch|key|press|poke|hold|wait")) {
                ++step.frame;
                ++step.planned;
            }
        for (float[] hold : holds.values())
            if (hold[2] >= from)
                ++hold[2];
        if (stopAt >= from)
            ++stopAt;
    }

    /** Whether the step moves the module's clock on. */
    private static boolean movesClock(InputScript.Step step) {
        return step.kind.equals("advance") || step.kind.equals("debug") && step.words[0].matches("clock|reseed");
    }

    /** Frames a step that waits for its control or scene is tried before it is given up. */
    private static int patience(InputScript.Step step) {
        if (step.kind.equals("wait"))
            return 7200;
        // A step in a chain waits on the game's own pace (a conversation opening, a popup coming in).
        return step.after >= 0 ? 1800 : 600;
    }

    /** Per scene passed: its name and each frame's module time in nanoseconds. */
    private static final class SceneTimes {
        final String name;
        long[] nanos = new long[256];
        int frames;

        SceneTimes(String name) {
            this.name = name;
        }

        void add(long time) {
            if (frames == nanos.length)
                nanos = java.util.Arrays.copyOf(nanos, frames * 2);
            nanos[frames++] = time;
        }

        long percentile(int p) {
            if (frames == 0)
                return 0;
            long[] sorted = java.util.Arrays.copyOf(nanos, frames);
            java.util.Arrays.sort(sorted);
            // The nearest rank.
            final int rank = (int) Math.ceil(p / 100.0 * frames);
            return sorted[Math.max(0, Math.min(frames, rank) - 1)];
        }
    }

    /** The progress a restarted run goes on from: the index of the last checkpoint passed and the clock. */
    private static final class Progress {
        final Path file;
        int checkpoint = -1;
        double clock = -1;
        /** An earlier run left the file: this one was started again. */
        boolean found;

        Progress(Path file) {
            this.file = file;
        }

        void read() throws java.io.IOException {
            if (file == null || !java.nio.file.Files.exists(file))
                return;
            found = true;
            for (String line : java.nio.file.Files.readAllLines(file)) {
                String[] w = line.trim().split("\\s+");
                if (w.length == 2 && w[0].equals("checkpoint"))
                    checkpoint = Integer.parseInt(w[1]);
                else if (w.length == 2 && w[0].equals("clock"))
                    clock = Double.parseDouble(w[1]);
            }
        }

        void write() {
            if (file == null)
                return;
            try {
                // Whole or not at all: a kill between the two steps leaves the old file.
                Path next = file.resolveSibling(file.getFileName() + ".next");
                java.nio.file.Files.writeString(next, "checkpoint " + checkpoint + "\nclock " + clock + "\n");
                java.nio.file.Files.move(next, file, java.nio.file.StandardCopyOption.REPLACE_EXISTING,
                        java.nio.file.StandardCopyOption.ATOMIC_MOVE);
            } catch (java.io.IOException lost) {
                System.out.println("host: the progress file cannot be written: " + lost.getMessage());
            }
        }
    }

    private static void killSelf(int frame) throws Exception {
        System.out.printf("frame %4d  killed%n", frame);
        System.out.flush();
        new ProcessBuilder("kill", "-KILL", Long.toString(ProcessHandle.current().pid())).inheritIO().start().waitFor();
        Thread.sleep(Long.MAX_VALUE);
    }

    private static String fileSafe(String name) {
        return name.replaceAll("[^A-Za-z0-9_.-]", "_");
    }

    /** The path of the number-th picture of --png-dir, named after its scene or popup. */
    private static String picturePath(String folder, int number, String name) {
        return Path.of(folder, String.format("%03d_%s.png", number, fileSafe(name))).toString();
    }

    /** A picture of --png-dir due at a frame: a scene's or a popup's. */
    private static final class Shot {
        final int due;
        final String name;
        boolean scene;
        /** Its frame showed nothing of the screen. */
        boolean waiting;

        Shot(int due, String name) {
            this.due = due;
            this.name = name;
        }

        /** Adds the shot in the order of the frames they fall due, after those due at the same frame. */
        static Shot add(java.util.List<Shot> shots, int due, String name) {
            Shot shot = new Shot(due, name);
            int at = shots.size();
            while (at > 0 && shots.get(at - 1).due > due)
                --at;
            shots.add(at, shot);
            return shot;
        }
    }

    /**
     * Writes the frame just run as the picture at path; ZH_PICTURE_NOTES, when set, names a file that gets a line
     * for each picture written: its path, a tab and "fade" when only the fade's colour was drawn, "shown" else.
     */
    private static boolean writePicture(String path, int frame) {
        if (!EngineRenderer.nativeWriteFramePng(path)) {
            failures.add("the picture " + path + " could not be written");
            return false;
        }
        String notes = System.getenv("ZH_PICTURE_NOTES");
        if (notes != null && !notes.isEmpty()) {
            String line = path + "\t" + (EngineRenderer.nativeLastFrameHidden() == 1 ? "fade" : "shown") + "\t" + frame + "\n";
            try {
                java.nio.file.Files.writeString(Path.of(notes), line, java.nio.file.StandardOpenOption.CREATE,
                        java.nio.file.StandardOpenOption.APPEND);
            } catch (java.io.IOException e) {
                failures.add("the picture notes " + notes + " could not be written: " + e.getMessage());
            }
        }
        return true;
    }

    /**
     * Whether a raw tap or touch would be swallowed now, so it waits as a press does: scenes changing, or for a tap
     * or a touch going down the waiting layer (a move or release goes to what took its touch).
     */
    private static boolean touchHeldBack(InputScript.Step step) {
        return step.kind.matches("tap|touch")
                && EngineRenderer.nativeTouchesHeldBack(step.kind.equals("tap") || step.words[0].equals("down"));
    }

    /** A touch held down until a frame: each hold its own finger, so holds may overlap (walking while jumping or shooting). */
    private static void holdTouch(float x, float y, int until) {
        int finger = FIRST_HOLD_TOUCH;
        while (holds.containsKey(finger))
            ++finger;
        EngineRenderer.nativeTouch(0, finger, x, y);
        holds.put(finger, new float[] {x, y, until});
    }

    /** Injects the step; false when its control is not shown yet (it is tried again unless `last`). */
    private static boolean inject(InputScript.Step step, int frame, boolean last) {
        String[] w = step.words;
        if (touchHeldBack(step)) {
            if (!last)
                return false;
            if (fromStart)
                failures.add("a " + step.kind + " step was held back for as long as it waited: the waiting layer"
                        + " stayed up or scenes kept changing");
            System.out.printf("frame %4d  input       %s %s (held back)%n", frame, step.kind, String.join(" ", w));
            return true;
        }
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
        case "advance" -> {
            System.out.printf("frame %4d  clock       +%s s%n", frame, w[0]);
            EngineRenderer.nativeAdvanceClock(Double.parseDouble(w[0]));
        }
        // What the player holds there, to set against a run that went on from it.
        case "checkpoint" -> System.out.printf("frame %4d  checkpoint  %s: %s%n", frame, w[0], EngineRenderer.nativeRunSummary());
        case "end" -> ended = true;
        case "background" -> {
            // From the next frame; one that comes while the activity is away or due to go is dropped.
            if (backgroundUntil > frame) {
                System.out.printf("frame %4d  input       background %s (away already)%n", frame, w[0]);
                return true;
            }
            System.out.printf("frame %4d  input       background for %s frames%n", frame, w[0]);
            backgroundFrom = frame + 1;
            backgroundUntil = backgroundFrom + Integer.parseInt(w[0]);
        }
        case "outage" -> {
            if (outageCommand.isEmpty())
                return true;
            outage(frame, w[0], "down");
            outagesEnding.put(w[0], frame + Integer.parseInt(w[1]));
        }
        case "wait" -> {
            if (!EngineRenderer.nativeRunningScene().equals(w[0])) {
                if (!last)
                    return false;
                failures.add("the scene " + w[0] + " a step waited for never ran");
                System.out.printf("frame %4d  input       wait %s (never ran)%n", frame, w[0]);
            }
            return true;
        }
        case "poke" -> {
            // A tap near a named control if it shows now; else nothing, and the run goes on.
            float[] at = EngineRenderer.nativeControlPosition(w[0]);
            if (at == null) {
                System.out.printf("frame %4d  input       poke %s (not shown)%n", frame, w[0]);
                return true;
            }
            final float x = at[0] + Float.parseFloat(w[1]);
            final float y = at[1] + Float.parseFloat(w[2]);
            if (w.length == 4) {
                // Held as a hold step is, on a finger of its own.
                System.out.printf("frame %4d  input       poke %s at %.0f %.0f for %s frames%n", frame, w[0], x, y, w[3]);
                holdTouch(x, y, frame + Integer.parseInt(w[3]));
                return true;
            }
            System.out.printf("frame %4d  input       poke %s at %.0f %.0f%n", frame, w[0], x, y);
            EngineRenderer.nativeTouch(0, 1, x, y);
            EngineRenderer.nativeTouch(2, 1, x, y);
        }
        case "press", "hold" -> {
            float[] at = EngineRenderer.nativeControlPosition(w[0]);
            if (at == null) {
                if (!last)
                    return false;
                // A run from the start has gone off its road; a restarted one may find the step done before the kill.
                if (fromStart)
                    failures.add("the control " + w[0] + " a " + step.kind + " step waited for was never shown");
                System.out.printf("frame %4d  input       %s %s (not shown)%n", frame, step.kind, w[0]);
                return true;
            }
            if (step.kind.equals("press")) {
                System.out.printf("frame %4d  input       press %s at %.0f %.0f%n", frame, w[0], at[0], at[1]);
                EngineRenderer.nativeTouch(0, 1, at[0], at[1]);
                EngineRenderer.nativeTouch(2, 1, at[0], at[1]);
                return true;
            }
            System.out.printf("frame %4d  input       hold %s at %.0f %.0f for %s frames%n", frame, w[0], at[0], at[1], w[1]);
            holdTouch(at[0], at[1], frame + Integer.parseInt(w[1]));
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
        if (options.backgroundAt > 0) {
            backgroundFrom = options.backgroundAt;
            backgroundUntil = options.backgroundAt + BACKGROUND_FRAMES;
        }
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
            frames = input.frames >= 0 ? input.frames : input.stopFrames >= 0 ? 3600 : 120;
        int[] frame = {0};
        final CallLines callLines = CallLines.install();
        activity.setCallListener(call -> callLines.call(frame[0], call));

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

        outageCommand = options.outageCommand;
        // A run that goes on after a checkpoint plays the restart steps, then the steps after that checkpoint.
        Progress progress = new Progress(options.progress.isEmpty() ? null : Path.of(options.progress));
        progress.read();
        fromStart = !progress.found;
        java.util.List<InputScript.Step> steps = new java.util.ArrayList<>();
        for (int i = 0; i < input.steps.size(); ++i) {
            InputScript.Step step = input.steps.get(i);
            if (progress.checkpoint < 0 ? !step.onRestart : step.onRestart)
                steps.add(step);
        }
        // A restarted run passes the checkpoint it goes on after once more, its restart steps done, so that what
        // the player holds on coming back shows against what the first run held (after a hunt cut off, what it
        // held before the hunt).
        InputScript.Step resumed = null;
        int resumedAt = -1;
        if (progress.checkpoint >= 0) {
            final int after = input.resumeAfter(progress.checkpoint);
            System.out.printf("host: going on after checkpoint %d%n", after);
            if (after >= 0 && after < input.steps.size() && input.steps.get(after).kind.equals("checkpoint")) {
                resumed = new InputScript.Step(0, "checkpoint", new String[] {input.steps.get(after).words[0]});
                resumed.after = 0;
                resumedAt = after;
                steps.add(resumed);
            }
            for (int i = after + 1; i < input.steps.size(); ++i)
                if (!input.steps.get(i).onRestart)
                    steps.add(input.steps.get(i));
        }
        if (!steps.isEmpty() && steps.get(0).after >= 0)
            steps.get(0).frame = steps.get(0).planned = 1 + steps.get(0).after;
        // The built-in run keeps a clock of its own unless one is given.
        final long clock = options.clock >= 0 ? options.clock : input.clock;
        if (clock >= 0) {
            // A restarted device's clock went on while it was down: from the last clock kept, a little later.
            final double start = progress.clock >= 0 ? progress.clock + 30 : clock;
            // A frame of the game is 1/60 s whatever the host's pace: a clock stepping otherwise would run its timers
            // apart from its frames (a hunt's holes and escapes follow the clock, its bodies the frames).
            EngineRenderer.nativeSetFixedClock(start, GAME_FRAME_SECONDS);
            // The server reads its clock from the same file: from the first request on.
            progress.clock = start;
            progress.write();
        }

        String scene = "";
        stopAt = -1;
        final long frameNanos = clock < 0 && fps > 0 ? 1_000_000_000L / fps : 0;
        final java.util.List<SceneTimes> visits = new java.util.ArrayList<>();
        // The pictures of --png-dir due, in the order they fell due.
        final java.util.List<Shot> shots = new java.util.ArrayList<>();
        int pictureCount = 0;
        String sceneShot = null;
        // The newest scene's or popup's picture: taken again as the script first touches it, when it shows
        // what the player acts on (a splash may cover a menu at first).
        String newestPicture = null;
        long nextFrame = System.nanoTime();
        // In the background (--background-at) and the clock there; back from it, until a hunt runs again (or
        // another scene than a hunt or its loader does), and whether the hunt's pause screen was left.
        boolean inBackground = false;
        double clockAway = 0;
        boolean backFromAway = false;
        boolean pauseScreenLeft = false;
        for (frame[0] = 1; frame[0] <= frames; ++frame[0]) {
            nextFrame += frameNanos;
            final long wait = nextFrame - System.nanoTime();
            if (wait > 0)
                Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
            // The activity resumes once this frame's steps are in (below), so a step that moves the clock in the
            // frame it comes back is in the clock file before the resume asks the server's time.
            boolean resumeDue = false;
            if (frame[0] == backgroundFrom) {
                System.out.printf("frame %4d  activity    paused%n", frame[0]);
                EngineRenderer.nativeOnPause();
                inBackground = true;
                clockAway = EngineRenderer.nativeClock();
            } else if (backgroundFrom > 0 && frame[0] == backgroundUntil) {
                inBackground = false;
                backFromAway = true;
                pauseScreenLeft = false;
                resumeDue = true;
                backgroundFrom = backgroundUntil = -1;
                // The first frame back is the first the game runs since it left: on the clock it left at.
                if (clock >= 0)
                    EngineRenderer.nativeSetFixedClock(clockAway, GAME_FRAME_SECONDS);
            }
            // A hunt comes back from the background on its pause screen, which the player leaves to go on.
            if (backFromAway && !pauseScreenLeft && EngineRenderer.nativeControlPosition("pause-exit") != null) {
                System.out.printf("frame %4d  input       key back (the pause screen)%n", frame[0]);
                EngineRenderer.nativeKey(6);
                pauseScreenLeft = true;
            }
            // The game runs none of its frames while away: a fixed clock stands still and the player's input waits as
            // long, so the road goes on where the game left off. A test step (a clock moved on while away) keeps its
            // frame.
            if (inBackground && clock >= 0)
                EngineRenderer.nativeSetFixedClock(clockAway, GAME_FRAME_SECONDS);
            if (inBackground)
                waitAFrame(steps, frame[0]);
            // Back from the background and the hunt's pause screen still up: this frame's input (a hold let go
            // among it) waits too, or it would land on the pause screen rather than the hunt.
            final int[] huntBefore = backFromAway ? EngineRenderer.nativeHuntFrame() : null;
            final boolean pauseScreenUp = huntBefore != null && huntBefore[0] >= 0 && huntBefore[1] == 1;
            if (pauseScreenUp)
                waitAFrame(steps, frame[0]);
            for (var it = outagesEnding.entrySet().iterator(); it.hasNext();) {
                var ending = it.next();
                if (frame[0] >= ending.getValue()) {
                    outage(frame[0], ending.getKey(), "up");
                    it.remove();
                }
            }
            for (var it = holds.entrySet().iterator(); it.hasNext();) {
                var hold = it.next();
                if (frame[0] < hold.getValue()[2])
                    continue;
                EngineRenderer.nativeTouch(2, hold.getKey(), hold.getValue()[0], hold.getValue()[1]);
                it.remove();
            }
            for (int i = 0; i < steps.size(); ++i) {
                InputScript.Step step = steps.get(i);
                if (step.frame != frame[0])
                    continue;
                if (input.waitsForEarlierStep(steps, step)) {
                    ++step.frame;
                    step.waitedAt = frame[0];
                    continue;
                }
                if (step.free < 0)
                    step.free = frame[0];
                final boolean touching = step.kind.matches("tap|touch|key|press|poke|hold");
                if (touching && (newestPicture != null || !shots.isEmpty()) && (step.kind.matches("press|hold")
                        ? EngineRenderer.nativeControlPosition(step.words[0]) != null
                        : !touchHeldBack(step))) {
                    // A screen the script acts on before its picture was taken is pictured as it is acted on: after
                    // the touch it may be leaving behind a fade. The newest picture taken is then of a screen this one
                    // came over.
                    if (newestPicture != null && shots.isEmpty())
                        writePicture(newestPicture, frame[0] - 1);
                    newestPicture = null;
                    for (Shot shot : shots)
                        writePicture(picturePath(options.pngDir, ++pictureCount, shot.name), frame[0] - 1);
                    shots.clear();
                }
                if (!inject(step, frame[0], frame[0] - step.free >= patience(step))) {
                    ++step.frame;
                    step.waitedAt = frame[0];
                    continue;
                }
                step.done = true;
                // The server reads the clock from the progress file: a step that moved it is written at once, or a
                // request in the next frames would get the old time back (and the game its clock warning).
                if (movesClock(step) && progress.file != null) {
                    progress.clock = EngineRenderer.nativeClock();
                    progress.write();
                }
                if (movesClock(step) && inBackground)
                    clockAway = EngineRenderer.nativeClock();
                if (step.kind.equals("checkpoint")) {
                    progress.checkpoint = step == resumed ? resumedAt : input.steps.indexOf(step);
                    progress.clock = EngineRenderer.nativeClock();
                    progress.write();
                }
                // The next step's frame counts from the start of a hold, so a tap may come while it lasts.
                if (i + 1 < steps.size() && steps.get(i + 1).after >= 0)
                    steps.get(i + 1).frame = steps.get(i + 1).planned = frame[0] + steps.get(i + 1).after;
            }
            if (resumeDue) {
                if (progress.file != null) {
                    progress.clock = EngineRenderer.nativeClock();
                    progress.write();
                }
                System.out.printf("frame %4d  activity    resumed%n", frame[0]);
                EngineRenderer.nativeOnResume();
            }
            // Killed once the frame's input is in and before the frame runs: a request that input sent has been
            // answered by the server, and its reply is not handled yet (a purchase sent, and the device gone).
            if (frame[0] == options.killAt)
                killSelf(frame[0]);
            final double clockBefore = EngineRenderer.nativeClock();
            final long began = System.nanoTime();
            EngineRenderer.nativeRender();
            final long spent = System.nanoTime() - began;
            if (!EngineRenderer.nativeEndFrame())
                System.out.printf("frame %4d  server      a reply is late%n", frame[0]);
            if (backFromAway) {
                // A frame the hunt did not run for its pause screen is one more the road waits, on a clock that
                // stands still: the hunt goes on where it left off, its timers and the road's holds in step.
                final int[] huntAfter = EngineRenderer.nativeHuntFrame();
                final boolean ran = huntBefore[0] >= 0 && huntAfter[0] != huntBefore[0];
                if (huntAfter[0] >= 0 && !ran && (pauseScreenUp || huntAfter[1] == 1)) {
                    if (clock >= 0)
                        EngineRenderer.nativeSetFixedClock(clockBefore, GAME_FRAME_SECONDS);
                    if (!pauseScreenUp)
                        waitAFrame(steps, frame[0]);
                } else if (ran || !EngineRenderer.nativeRunningScene().matches("GameScene|LoaderScene")) {
                    backFromAway = false;
                }
            }
            for (String note : EngineRenderer.nativeTakeNotes()) {
                System.out.printf("frame %4d  %s%n", frame[0], note);
                // A popup is pictured once it has come in.
                if (!options.pngDir.isEmpty() && note.startsWith("popup "))
                    Shot.add(shots, frame[0] + 40, note.substring(6).trim());
            }
            String picture = pictures.get(frame[0]);
            if (picture != null) {
                boolean written = writePicture(picture, frame[0]);
                System.out.printf("frame %4d  picture     %s%s%n", frame[0], picture, written ? "" : " (not written)");
            }
            // A frame of the fade alone, or of one colour (a splash over a menu), shows nothing of the screen: such a
            // picture is taken as the script first acts on its screen, or a few seconds later at the latest; those
            // due after it wait with it, so the numbers keep their order.
            for (var it = shots.iterator(); it.hasNext();) {
                Shot shot = it.next();
                if (shot.due > frame[0])
                    break;
                if (frame[0] - shot.due < 240) {
                    if (!shot.waiting && EngineRenderer.nativeLastFrameHidden() != 0)
                        shot.waiting = true;
                    if (shot.waiting)
                        break;
                }
                it.remove();
                newestPicture = picturePath(options.pngDir, ++pictureCount, shot.name);
                writePicture(newestPicture, frame[0]);
            }
            String running = EngineRenderer.nativeRunningScene();
            if (!running.equals(scene)) {
                System.out.printf("frame %4d  scene       %s%n", frame[0], running.isEmpty() ? "(none)" : running);
                scene = running;
                visits.add(new SceneTimes(running.isEmpty() ? "(none)" : running));
                // A scene is pictured once its fade-in is over; one that gave way before that is not.
                final String gone = sceneShot;
                shots.removeIf(shot -> shot.name.equals(gone) && shot.scene);
                sceneShot = running.isEmpty() ? null : running;
                if (!options.pngDir.isEmpty() && sceneShot != null)
                    Shot.add(shots, frame[0] + 20, sceneShot).scene = true;
                if (stopAt < 0 && !input.stopScene.isEmpty() && running.equals(input.stopScene))
                    stopAt = frame[0] + input.stopFrames;
            }
            if (!visits.isEmpty())
                visits.get(visits.size() - 1).add(spent);
            if (progress.file != null && frame[0] % 30 == 0) {
                progress.clock = EngineRenderer.nativeClock();
                progress.write();
            }
            // The game ended itself (its exit dialog confirmed, the privacy terms refused): nothing runs any more,
            // as the device's activity would close.
            if (running.isEmpty() && visits.size() > 1) {
                System.out.printf("frame %4d  game        ended itself%n", frame[0]);
                ended = true;
            }
            if (frame[0] == stopAt || ended) {
                ++frame[0];
                break;
            }
        }
        // A picture waiting on a screen the script never acted on is of the run's last frame: the run ending is the
        // latest it can be taken. One not due yet is of a screen that gave way within its delay, as before.
        for (Shot shot : shots)
            if (shot.due < frame[0])
                writePicture(picturePath(options.pngDir, ++pictureCount, shot.name), frame[0] - 1);
        shots.clear();
        for (String away : outagesEnding.keySet())
            outage(frame[0], away, "up");
        outagesEnding.clear();
        activity.awaitAnswers();
        final int ran = frame[0] - 1;
        if (!options.sections.isEmpty()) {
            // Off to the background, as a player leaving the game, so a scene that goes on earning (the
            // factory's cars) changes nothing more; what its leaving saved goes out at once, and the frames of
            // one upload round bring the replies in.
            EngineRenderer.nativeOnPause();
            EngineRenderer.nativeRender();
            EngineRenderer.nativeEndFrame();
            EngineRenderer.nativeSendSaves();
            for (int i = 0; i < 11 * Math.max(fps, 60); ++i) {
                EngineRenderer.nativeRender();
                EngineRenderer.nativeEndFrame();
                for (String note : EngineRenderer.nativeTakeNotes())
                    System.out.printf("frame %4d  %s%n", ran + 1 + i, note);
            }
            java.nio.file.Files.write(Path.of(options.sections), java.util.Arrays.asList(EngineRenderer.nativeSentSections()));
        }
        System.out.printf("host: %d frames, %d host calls, running scene %s%n", ran, activity.calls().length,
                scene.isEmpty() ? "(none)" : scene);
        if (clock >= 0) {
            // The built-in run's output stays the same run to run: the times per frame are a --clock run's.
            if (options.clock >= 0)
                for (SceneTimes visit : visits)
                    System.out.printf("host: scene %-22s %6d frames, module time per frame p50 %6d us, p99 %6d us%n", visit.name,
                            visit.frames, visit.percentile(50) / 1000, visit.percentile(99) / 1000);
            System.out.printf("host: scenes %d, %s%n", visits.size(), EngineRenderer.nativeRunSummary());
        }
        if (!input.stopScene.isEmpty() && stopAt < 0 && !ended)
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
