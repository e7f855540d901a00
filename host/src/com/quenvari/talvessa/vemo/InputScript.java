package com.quenvari.talvessa.vemo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * Touches and keys the host injects, by frame. Lines of a script file (the answer lines of HostScript may
 * stand in the same file):
 * "tap FRAME X Y" (a touch down and up at a surface pixel, origin top left),
 * "touch FRAME down|move|up|cancel ID X Y", "key FRAME back" (or a key code),
 * "press FRAME CONTROL" (a tap on a named control of the running screen, such as play or privacy-agree;
 * a control not shown yet is tried again each frame for ten seconds),
 * "debug FRAME clock SECONDS|level N|seed N" (a test step the module takes through the bridge: its clock moves
 * ahead, the player level is set, or the draws it cannot seed come from a generator seeded with N; a device
 * never takes one),
 * "stop-after SCENE FRAMES" (the run ends that many frames after the scene first runs), "# comment".
 * Steps for a long run: "hold FRAME CONTROL FRAMES" (a touch held that long on a named control; the next
 * step's "+N" counts from its start, so holds may overlap),
 * "wait FRAME SCENE" (until that scene runs), "advance FRAME SECONDS" (a fixed clock moves on),
 * "checkpoint FRAME NAME" (a point a restarted run goes on from), "end FRAME" (the run ends there),
 * "outage FRAME server|folder FRAMES" (the host's outage command takes the game server or the writable
 * folder away for that many frames while the run goes on; without a command the step does nothing). A FRAME of "+N" is N frames after the step
 * before it was done, so a script keeps its order however long a step waits. A step line that starts with
 * "restart" is played only by a run that goes on after a checkpoint, before the steps after it.
 */
public final class InputScript {
    /** One injected input. */
    public static final class Step {
        int frame;
        int planned;
        final String kind;
        final String[] words;
        boolean done;
        /** The first frame it was free to run (no earlier step held it); its patience counts from there. */
        int free = -1;
        /** Frames after the step before it was done; -1 for a step at a fixed frame. */
        int after = -1;
        boolean onRestart;

        Step(int frame, String kind, String[] words) {
            this.frame = frame;
            this.planned = frame;
            this.kind = kind;
            this.words = words;
        }
    }

    final List<Step> steps = new ArrayList<>();
    String stopScene = "";
    boolean inOrder;
    int stopFrames = -1;
    /** The fixed clock's start (seconds since 1970) a script plays on; -1 for the device's clock. */
    long clock = -1;

    /**
     * The built-in run on the channel with the announcement: accept the privacy agreement, press Play, close
     * the announcement; then, as a returning player of level 4 (a debug step: a new install's road has no
     * way back from its first hunt yet), the factory introduces the home base, the player goes there, staffs
     * the power plant through its worker list with a stored zombie (the introduction stores four), the clock
     * moves past the plant's cycle, and the player gathers the product and sees the counter rise.
     */
    public static InputScript builtIn() {
        InputScript script = new InputScript();
        script.inOrder = true;
        // The menu's intro splash covers the consent popup for its first three and a half seconds.
        script.add(300, "press", "privacy-agree");
        script.add(360, "press", "play");
        script.add(430, "press", "popup-close");
        script.add(431, "debug", "level", "4");
        // The factory's introduction of the home base (two steps), and the account reminder over it.
        script.add(560, "press", "conversation");
        script.add(600, "press", "conversation");
        script.add(640, "press", "popup-close");
        script.add(700, "press", "home");
        // The home base's own introduction (two steps), then the tap on the plant it asks for.
        script.add(800, "press", "conversation");
        script.add(900, "press", "conversation");
        script.add(1000, "press", "plant");
        script.add(1100, "press", "worker");
        script.add(1160, "press", "workers-confirm");
        // The follow-up conversation when the list has closed (two steps).
        script.add(1260, "press", "conversation");
        script.add(1360, "press", "conversation");
        // Past the longest cycle (7200 s before the workers' speed bonus), then the gather.
        script.add(1460, "debug", "clock", "7200");
        script.add(1520, "press", "plant");
        script.stopScene = "HomeLand";
        script.stopFrames = 960;
        return script;
    }

    private void add(int frame, String kind, String... words) {
        steps.add(new Step(frame, kind, words));
    }

    /**
     * Whether the step waits for a step before it in the script, planned no later, that has not run yet. A
     * debug step changes the player's state, so it always keeps its place; in a script run in order (the
     * built-in one) every step does, so a control that shows late cannot let a later press take it.
     */
    boolean waitsForEarlierStep(List<Step> run, Step step) {
        if (!inOrder && !step.kind.equals("debug"))
            return false;
        // The run's own steps: a restarted run leaves out those before its checkpoint.
        for (Step earlier : run) {
            if (earlier == step)
                return false;
            if (earlier.planned <= step.planned && !earlier.done)
                return true;
        }
        return false;
    }

    /** Reads the input lines of a script file; other lines are the host answers' own. */
    public static InputScript load(Path file) throws IOException {
        InputScript script = new InputScript();
        for (String raw : Files.readAllLines(file, StandardCharsets.UTF_8)) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith("#"))
                continue;
            String[] words = line.split("\\s+");
            final boolean onRestart = words[0].equals("restart") && words.length > 1;
            if (onRestart)
                words = java.util.Arrays.copyOfRange(words, 1, words.length);
            switch (words[0]) {
            case "tap", "touch", "key", "press", "debug", "hold", "wait", "advance", "checkpoint", "end", "outage" -> {
                if (words.length < (words[0].equals("end") ? 2 : 3))
                    throw new IOException("script line needs a frame and what to inject: " + raw);
                String[] rest = java.util.Arrays.copyOfRange(words, 2, words.length);
                if (!words[1].matches("\\+?[0-9]{1,7}") || !wellFormed(words[0], rest))
                    throw new IOException("not \"" + USAGE.get(words[0]) + "\": " + raw);
                final boolean relative = words[1].startsWith("+");
                final int frame = Integer.parseInt(relative ? words[1].substring(1) : words[1]);
                Step step = new Step(relative ? -1 : frame, words[0], rest);
                step.after = relative ? frame : -1;
                step.onRestart = onRestart;
                script.steps.add(step);
            }
            case "stop-after" -> {
                if (words.length != 3 || !words[2].matches("[0-9]{1,7}"))
                    throw new IOException("stop-after takes a scene and a frame count: " + raw);
                script.stopScene = words[1];
                script.stopFrames = Integer.parseInt(words[2]);
            }
            default -> {}
            }
        }
        return script;
    }

    private static final java.util.Map<String, String> USAGE = java.util.Map.ofEntries(
            java.util.Map.entry("tap", "tap FRAME X Y"), java.util.Map.entry("touch", "touch FRAME down|move|up|cancel ID X Y"),
            java.util.Map.entry("key", "key FRAME back|CODE"), java.util.Map.entry("press", "press FRAME CONTROL"),
            java.util.Map.entry("debug", "debug FRAME clock SECONDS|level N|seed N"), java.util.Map.entry("hold", "hold FRAME CONTROL FRAMES"),
            java.util.Map.entry("wait", "wait FRAME SCENE"), java.util.Map.entry("advance", "advance FRAME SECONDS"),
            java.util.Map.entry("checkpoint", "checkpoint FRAME NAME"), java.util.Map.entry("end", "end FRAME"),
            java.util.Map.entry("outage", "outage FRAME server|folder FRAMES"));

    private static boolean isNumber(String word) {
        try {
            return Float.isFinite(Float.parseFloat(word));
        } catch (NumberFormatException notOne) {
            return false;
        }
    }

    /** Whether an input line's words after its frame are what its kind takes, so the run cannot trip on them. */
    private static boolean wellFormed(String kind, String[] w) {
        return switch (kind) {
        case "tap" -> w.length == 2 && isNumber(w[0]) && isNumber(w[1]);
        case "touch" -> w.length == 4 && w[0].matches("down|move|up|cancel") && w[1].matches("[0-9]{1,2}") && isNumber(w[2])
                && isNumber(w[3]);
        case "key" -> w.length == 1 && w[0].matches("back|[0-9]{1,4}");
        case "debug" -> w.length == 2 && (w[0].matches("clock|seed") && w[1].matches("[0-9]{1,9}")
                || w[0].equals("level") && w[1].matches("[0-9]{1,3}"));
        case "hold" -> w.length == 2 && w[1].matches("[0-9]{1,5}") && Integer.parseInt(w[1]) > 0;
        case "advance" -> w.length == 1 && w[0].matches("[0-9]{1,8}");
        case "end" -> w.length == 0;
        case "outage" -> w.length == 2 && w[0].matches("server|folder") && w[1].matches("[0-9]{1,6}");
        default -> w.length == 1;
        };
    }

    /** The lines a HostScript reads from the same file; input lines are left to this class. */
    static boolean isInputLine(String line) {
        String first = line.trim().split("\\s+")[0];
        return first.matches("tap|touch|key|press|debug|hold|wait|advance|checkpoint|restart|end|outage|stop-after");
    }
}
