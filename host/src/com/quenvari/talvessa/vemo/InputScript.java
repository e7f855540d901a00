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
 * "stop-after SCENE FRAMES" (the run ends that many frames after the scene first runs), "# comment".
 */
public final class InputScript {
    /** One injected input. */
    public static final class Step {
        int frame;
        final int planned;
        final String kind;
        final String[] words;

        Step(int frame, String kind, String[] words) {
            this.frame = frame;
            this.planned = frame;
            this.kind = kind;
            this.words = words;
        }
    }

    final List<Step> steps = new ArrayList<>();
    String stopScene = "";
    int stopFrames = -1;

    /**
     * The built-in run on the channel with the announcement: accept the privacy agreement, press Play, close
     * the announcement, watch the factory's first-visit intro (its batch, its products reaching the counter, a
     * car buying them), tap its conversation through, which sends the player to the first hunt, and stop two
     * seconds into the hunt.
     */
    public static InputScript builtIn() {
        InputScript script = new InputScript();
        // The menu's intro splash covers the consent popup for its first three and a half seconds.
        script.steps.add(new Step(300, "press", new String[] {"privacy-agree"}));
        script.steps.add(new Step(360, "press", new String[] {"play"}));
        script.steps.add(new Step(430, "press", new String[] {"popup-close"}));
        // The intro's conversation opens nine seconds into the factory; each press waits for its step.
        for (int step = 0; step < CONVERSATION_STEPS; ++step)
            script.steps.add(new Step(1000 + 100 * step, "press", new String[] {"conversation"}));
        script.stopScene = "GameScene";
        script.stopFrames = 120;
        return script;
    }

    /** The steps of the factory's introduction conversation. */
    private static final int CONVERSATION_STEPS = 5;

    /** Reads the input lines of a script file; other lines are the host answers' own. */
    public static InputScript load(Path file) throws IOException {
        InputScript script = new InputScript();
        for (String raw : Files.readAllLines(file, StandardCharsets.UTF_8)) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith("#"))
                continue;
            String[] words = line.split("\\s+");
            switch (words[0]) {
            case "tap", "touch", "key", "press" -> {
                if (words.length < 3)
                    throw new IOException("script line needs a frame and what to inject: " + raw);
                String[] rest = java.util.Arrays.copyOfRange(words, 2, words.length);
                if (!words[1].matches("[0-9]{1,7}") || !wellFormed(words[0], rest))
                    throw new IOException("not \"" + USAGE.get(words[0]) + "\": " + raw);
                script.steps.add(new Step(Integer.parseInt(words[1]), words[0], rest));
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

    private static final java.util.Map<String, String> USAGE = java.util.Map.of(
            "tap", "tap FRAME X Y", "touch", "touch FRAME down|move|up|cancel ID X Y", "key", "key FRAME back|CODE",
            "press", "press FRAME CONTROL");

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
        default -> w.length == 1;
        };
    }

    /** The lines a HostScript reads from the same file; input lines are left to this class. */
    static boolean isInputLine(String line) {
        String first = line.trim().split("\\s+")[0];
        return first.equals("tap") || first.equals("touch") || first.equals("key") || first.equals("press") || first.equals("stop-after");
    }
}
