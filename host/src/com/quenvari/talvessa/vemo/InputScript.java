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
     * the announcement, and watch the factory's first-visit intro until its conversation opens: the intro's
     * batch finishes, its products travel to the counter and a car buys them.
     */
    public static InputScript builtIn() {
        InputScript script = new InputScript();
        script.steps.add(new Step(150, "press", new String[] {"privacy-agree"}));
        script.steps.add(new Step(330, "press", new String[] {"play"}));
        script.steps.add(new Step(400, "press", new String[] {"popup-close"}));
        script.stopScene = "KioskScene";
        script.stopFrames = 660;
        return script;
    }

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
                script.steps.add(new Step(Integer.parseInt(words[1]), words[0], java.util.Arrays.copyOfRange(words, 2, words.length)));
            }
            case "stop-after" -> {
                if (words.length != 3)
                    throw new IOException("stop-after takes a scene and a frame count: " + raw);
                script.stopScene = words[1];
                script.stopFrames = Integer.parseInt(words[2]);
            }
            default -> {}
            }
        }
        return script;
    }

    /** The lines a HostScript reads from the same file; input lines are left to this class. */
    static boolean isInputLine(String line) {
        String first = line.trim().split("\\s+")[0];
        return first.equals("tap") || first.equals("touch") || first.equals("key") || first.equals("press") || first.equals("stop-after");
    }
}
