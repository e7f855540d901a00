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
 * "touch FRAME down|move|up|cancel ID X Y" (a tap and each touch wait as a press does while a change of scenes
 * would swallow them, and a tap or touch down while the waiting layer would; a move or release goes to what took
 * its touch), "key FRAME back" (or a key code),
 * "press FRAME CONTROL" (a tap on a named control of the running screen, such as play or privacy-agree;
 * a control not shown yet, lying off the screen where no finger reaches it, or under the waiting layer, is
 * tried again each frame for ten seconds, thirty in a chain; a run from the start fails if it never shows),
 * "debug FRAME clock SECONDS|level N|seed N|reseed N|coins N|zombies N|batteries N|tutorials 1|parts 1" (a test step the module takes
 * through the bridge: its clock moves ahead, the player level or the coins are set, N zombies are stored, the
 * long-range record holds N batteries, the
 * draws it cannot seed come from a generator seeded with N, every generator starts again from N and a fixed
 * clock moves on to the next whole hour, every tutorial counts as done, or the machine parts held are printed;
 * a device never takes one),
 * "stop-after SCENE FRAMES" (the run ends that many frames after the scene first runs), "# comment".
 * Steps for a long run: "hold FRAME CONTROL FRAMES" (a touch held that long on a named control; the next
 * step's "+N" counts from its start, so holds may overlap),
 * "wait FRAME SCENE" (until that scene runs), "advance FRAME SECONDS" (a fixed clock moves on),
 * "checkpoint FRAME NAME [NEXT]" (a point a restarted run goes on from; with NEXT it goes on after the
 * checkpoint of that name instead, as after a hunt cut off, which the game does not play again),
 * "end FRAME" (the run ends there),
 * "poke FRAME CONTROL DX DY [FRAMES]" (a tap DX, DY pixels from a named control if it shows in that frame, or a
 * touch held there that many frames; else nothing),
 * "background FRAME FRAMES" (the activity goes to the background from the next frame for that many frames, as
 * --background-at does; one due while it is away already is dropped),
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
        /** The last frame it was due and waited (its control not shown yet, an earlier step not done). */
        int waitedAt = -1;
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
    /** The frames a run without --frames plays; -1 leaves it to the stop scene. */
    int frames = -1;
    /** The fixed clock's start (seconds since 1970) a script plays on; -1 for the device's clock. */
    long clock = -1;

    /**
     * The built-in run on the channel with the announcement, on a fixed clock and seeded draws so that it plays the
     * same each run: accept the privacy agreement, press Play, close the announcement; then, as a returning player
     * of level 4 (a debug step, so that the factory introduces the home base and not the tutorial hunts that
     * tools/playthrough.sh plays), the factory introduces the home base, the player goes there, staffs the power
     * plant through its worker list with a stored zombie (the introduction stores four), the clock moves past the
     * plant's cycle, and the player gathers the product and sees the counter rise. Back in the factory (the back
     * key) its conversation after the first catches is tapped through, and the drones button leads to the world map,
     * where the drone that found zombies opens the hunt launch popup and its go starts the hunt. There a bait brings
     * two zombies out of the holes behind the landing place, one is harpooned and jumped up to the cage ship's hook,
     * the other gets away; a walk past the hill and a second bait bring the third out of the far hole, and it is
     * harpooned too. The results popup's factory button ends the road where it began.
     */
    public static InputScript builtIn() {
        InputScript script;
        try {
            script = parse(java.util.Arrays.asList(BUILT_IN));
        } catch (IOException wrong) {
            throw new IllegalStateException("the built-in run's script: " + wrong.getMessage(), wrong);
        }
        script.inOrder = true;
        // The level the map draws is seeded by the clock; the hunt's spawn shuffles by the seed step.
        script.clock = 1798000987L;
        script.frames = 6000;
        return script;
    }

    private static final String[] BUILT_IN = {
        "debug 1 seed 1",
        "# The menu's intro splash covers the consent popup for its first three and a half seconds.",
        "press 300 privacy-agree",
        "press 360 play",
        "press 430 popup-close",
        "debug 431 level 4",
        "# The factory's introduction of the home base (two steps); it takes the account reminder's place.",
        "press 560 conversation",
        "press 600 conversation",
        "press 700 home",
        "# The home base's own introduction (two steps), then the tap on the plant it asks for.",
        "press 800 conversation",
        "press 900 conversation",
        "press 1000 plant",
        "press 1100 worker",
        "press 1160 workers-confirm",
        "# The follow-up conversation when the list has closed (two steps).",
        "press 1260 conversation",
        "press 1360 conversation",
        "# Past the longest cycle (7200 s before the workers' speed bonus), then the gather.",
        "debug 1460 clock 7200",
        "press 1520 plant",
        "# Back to the factory: its conversation after the first catches (four steps; the reminder stays away",
        "# for the run), then the drones button; on the world map the drone that found zombies and the launch",
        "# popup's go.",
        "key +200 back",
        "wait +0 KioskScene",
        "press +60 conversation",
        "press +40 conversation",
        "press +40 conversation",
        "press +40 conversation",
        "# The hunt's draws follow the clock: the drones button as late as when a reminder was closed first.",
        "press +100 drones",
        "wait +0 WorldMap",
        "press +60 drone",
        "press +60 launch-go",
        "# The hunt: out of the cage ship a little way, a bait for the two holes behind the landing place, up to",
        "# the nearer zombie and the harpoon; three jumps take it up to the hook, which frees the harpoon. Each",
        "# shot is held 37 of the carried harpoon's 60 charge frames.",
        "wait +0 GameScene",
        "hold +210 right 60",
        "hold +80 bait 20",
        "hold +140 right 45",
        "hold +48 shoot 37",
        "hold +87 jump 15",
        "hold +50 jump 15",
        "hold +60 jump 15",
        "# Over the hill to the far hole, a bait, up to the zombie it brings out, and the harpoon.",
        "hold +70 right 200",
        "hold +100 jump 15",
        "hold +40 jump 15",
        "hold +100 bait 20",
        "hold +80 right 100",
        "hold +98 shoot 37",
        "# The results popup's way to the factory, once its count is done.",
        "press +0 results-factory",
        "wait +0 KioskScene",
        "end +240",
    };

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
        InputScript script = parse(Files.readAllLines(file, StandardCharsets.UTF_8));
        for (Step step : script.steps)
            if (step.kind.equals("checkpoint") && step.words.length == 2 && script.checkpointNamed(step.words[1]) < 0)
                throw new IOException("no checkpoint " + step.words[1] + " for checkpoint " + step.words[0] + " to go on after");
        return script;
    }

    /** The index of the checkpoint step of that name, or -1. */
    int checkpointNamed(String name) {
        for (int i = 0; i < steps.size(); ++i)
            if (steps.get(i).kind.equals("checkpoint") && steps.get(i).words[0].equals(name))
                return i;
        return -1;
    }

    /** The index of the step a run started again after the checkpoint at `index` goes on after. */
    int resumeAfter(int index) {
        if (index < 0 || index >= steps.size())
            return index;
        Step checkpoint = steps.get(index);
        return checkpoint.words.length == 2 ? checkpointNamed(checkpoint.words[1]) : index;
    }

    private static InputScript parse(List<String> lines) throws IOException {
        InputScript script = new InputScript();
        for (String raw : lines) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith("#"))
                continue;
            String[] words = line.split("\\s+");
            final boolean onRestart = words[0].equals("restart") && words.length > 1;
            if (onRestart)
                words = java.util.Arrays.copyOfRange(words, 1, words.length);
            switch (words[0]) {
            case "tap", "touch", "key", "press", "poke", "background", "debug", "hold", "wait", "advance", "checkpoint", "end", "outage" -> {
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
            java.util.Map.entry("debug", "debug FRAME clock SECONDS|level N|seed N|reseed N|coins N|zombies N|batteries N|tutorials 1|parts 1"), java.util.Map.entry("hold", "hold FRAME CONTROL FRAMES"),
            java.util.Map.entry("wait", "wait FRAME SCENE"), java.util.Map.entry("advance", "advance FRAME SECONDS"),
            java.util.Map.entry("checkpoint", "checkpoint FRAME NAME [NEXT]"), java.util.Map.entry("end", "end FRAME"),
            java.util.Map.entry("outage", "outage FRAME server|folder FRAMES"), java.util.Map.entry("poke", "poke FRAME CONTROL DX DY [FRAMES]"),
            java.util.Map.entry("background", "background FRAME FRAMES"));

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
        case "debug" -> w.length == 2 && (w[0].matches("clock|seed|reseed|coins") && w[1].matches("[0-9]{1,9}")
                || w[0].matches("level|zombies|batteries") && w[1].matches("[0-9]{1,3}") || (w[0].equals("tutorials") || w[0].equals("parts")) && w[1].equals("1"));
        case "hold" -> w.length == 2 && w[1].matches("[0-9]{1,5}") && Integer.parseInt(w[1]) > 0;
        case "advance" -> w.length == 1 && w[0].matches("[0-9]{1,8}");
        case "end" -> w.length == 0;
        case "poke" -> (w.length == 3 || w.length == 4 && w[3].matches("[0-9]{1,5}") && Integer.parseInt(w[3]) > 0)
                && isNumber(w[1]) && isNumber(w[2]);
        case "background" -> w.length == 1 && w[0].matches("[0-9]{1,5}") && Integer.parseInt(w[0]) > 0;
        case "outage" -> w.length == 2 && w[0].matches("server|folder") && w[1].matches("[0-9]{1,6}");
        case "checkpoint" -> w.length == 1 || w.length == 2;
        default -> w.length == 1;
        };
    }

    /** The lines a HostScript reads from the same file; input lines are left to this class. */
    static boolean isInputLine(String line) {
        String first = line.trim().split("\\s+")[0];
        return first.matches("tap|touch|key|press|poke|background|debug|hold|wait|advance|checkpoint|restart|end|outage|stop-after");
    }
}
