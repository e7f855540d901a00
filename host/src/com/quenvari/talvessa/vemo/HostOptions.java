package com.quenvari.talvessa.vemo;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.TreeMap;

/**
 * The host's command line, read the way the project's other tools read theirs: --help prints the usage, a
 * wrong option, a missing value or a bad number is one line naming it and exit status 2, and paths are taken
 * against the working folder. The file stands alone, so `java HostOptions.java ARGS...` checks a command line
 * before anything is built (tools/run.sh does).
 */
public final class HostOptions {
    static final String OPTIONS = String.join("\n",
            "  --assets DIR        the package's asset folder",
            "  --library PATH      the module library (default: found on java.library.path)",
            "  --script FILE       host answers and injected input (see HostScript and InputScript); without one the",
            "                      built-in run, on a fixed clock of its own, accepts the privacy agreement, presses",
            "                      Play and, as a returning player of level 4, goes from the factory to the home base,",
            "                      staffs a plant, moves the clock past its cycle and gathers it, goes back to the",
            "                      factory and on to the world map, launches a hunt from the drone, catches two",
            "                      zombies and leaves the results popup for the factory",
            "  --frames N          frames to run (default 120, or up to 3600 for a script that stops after a scene;",
            "                      the built-in run ends by itself)",
            "  --size WxH          the surface in pixels (default 1920x1080)",
            "  --dpi N             the screen density (default 480)",
            "  --fps N             frames a second of wall time on the device's clock, so server replies arrive in",
            "                      between (default 60; 0 runs unpaced); a run on a fixed clock goes unpaced and its",
            "                      clock moves 1/60 s, the game's frame, each frame, whatever N",
            "  --background-at N   the activity goes to the background for 60 frames at frame N; the script's input",
            "                      waits as long and a fixed clock stands still; back in a hunt, its pause screen",
            "                      is left (the back key) and both wait until the hunt runs again; the built-in",
            "                      run refuses frames 2111 to 2179, 2293 to 2301 and 2612 to 3468, which it",
            "                      cannot go on from",
            "  --png FRAME=PATH    writes that frame's picture (repeatable)",
            "  --png-dir DIR       writes a picture of each scene and popup the run passes through into DIR",
            "  --clock SECONDS     fixes the module's clock at that time (seconds since 1970) and moves it a frame's",
            "                      time each frame; every server reply is in before the next frame, so the run",
            "                      goes unpaced (as the built-in run does) and gives what a paced one gives",
            "  --progress FILE     keeps the script's last checkpoint and the clock in FILE; a run that finds a",
            "                      checkpoint there goes on after it, through the script's restart steps",
            "  --kill-at N         the process kills itself (SIGKILL) at frame N, once its input is in, before it runs",
            "  --outage-command F  runs \"F server|folder down|up\" for the script's outage steps, and waits for it",
            "  --sections FILE     at the end, sends the pending saves and writes the last text of each save",
            "                      section sent, one \"KEY<tab>TEXT\" line each",
            "  --verbose           the engine's, the module's and the host bridge's log lines on standard error");

    /** A wrong command line: the message names what is wrong. */
    public static final class Refused extends Exception {
        private static final long serialVersionUID = 1L;

        Refused(String message) {
            super(message);
        }
    }

    String library = "";
    String assets = "";
    String script = "";
    int frames = -1;
    int fps = 60;
    int width = 1920;
    int height = 1080;
    int dpi = 480;
    int backgroundAt = -1;
    int killAt = -1;
    long clock = -1;
    String pngDir = "";
    String progress = "";
    String sections = "";
    String outageCommand = "";
    boolean verbose;
    boolean help;
    final Map<Integer, String> pictures = new TreeMap<>();

    private HostOptions() {}

    /** The options of the command line; help set when it asks for the usage. */
    public static HostOptions parse(String[] args) throws Refused {
        HostOptions options = new HostOptions();
        for (String word : args)
            if (word.equals("--help")) {
                options.help = true;
                return options;
            }
        for (int i = 0; i < args.length; ++i) {
            String name = args[i];
            if (name.equals("--verbose")) {
                options.verbose = true;
                continue;
            }
            if (!name.matches("--(library|assets|script|frames|fps|dpi|background-at|png|png-dir|size|clock|progress|kill-at|sections|outage-command)"))
                throw new Refused("unknown option \"" + name + "\"");
            if (i + 1 >= args.length)
                throw new Refused(name + " needs a value");
            String value = args[++i];
            switch (name) {
            case "--library" -> options.library = absolute(value);
            case "--assets" -> options.assets = absolute(value);
            case "--script" -> {
                options.script = absolute(value);
                if (!Files.isReadable(Path.of(options.script)))
                    throw new Refused("--script names no readable file: " + value);
            }
            case "--frames" -> options.frames = number(name, value, 1);
            case "--fps" -> options.fps = number(name, value, 0);
            case "--dpi" -> options.dpi = number(name, value, 1);
            case "--background-at" -> options.backgroundAt = number(name, value, 1);
            case "--kill-at" -> options.killAt = number(name, value, 1);
            case "--png-dir" -> options.pngDir = absolute(value);
            case "--progress" -> options.progress = absolute(value);
            case "--sections" -> options.sections = absolute(value);
            case "--outage-command" -> {
                options.outageCommand = absolute(value);
                if (!Files.isExecutable(Path.of(options.outageCommand)))
                    throw new Refused("--outage-command names no program: " + value);
            }
            case "--clock" -> {
                if (!value.matches("[0-9]{1,10}"))
                    throw new Refused("--clock needs whole seconds since 1970, not \"" + value + "\"");
                options.clock = Long.parseLong(value);
            }
            case "--png" -> {
                int split = value.indexOf('=');
                if (split <= 0 || split == value.length() - 1)
                    throw new Refused("--png needs FRAME=PATH, not \"" + value + "\"");
                int frame = number("--png's frame", value.substring(0, split), 1);
                options.pictures.put(frame, absolute(value.substring(split + 1)));
            }
            default -> {
                String[] parts = value.split("x", -1);
                if (parts.length != 2)
                    throw new Refused("--size needs WIDTHxHEIGHT, not \"" + value + "\"");
                options.width = number(name + "'s width", parts[0], 1);
                options.height = number(name + "'s height", parts[1], 1);
            }
            }
        }
        if (options.script.isEmpty())
            for (int i = 0; i < BUILT_IN_BACKGROUND_REFUSED.length; ++i) {
                final int[] span = BUILT_IN_BACKGROUND_REFUSED[i];
                if (options.backgroundAt >= span[0] && options.backgroundAt <= span[1])
                    throw new Refused("--background-at " + options.backgroundAt + ": the built-in road cannot go on from a background at"
                            + " frames " + span[0] + " to " + span[1] + " (" + BUILT_IN_BACKGROUND_WHERE[i] + ")");
            }
        return options;
    }

    /**
     * The frames a background of the built-in road is refused at, the road having failed there: tried frame by frame
     * through the map and the hunt. Back in the world map's first second, the map is built again, as its return to the
     * foreground asks, with a coin offer over its drone. Gone while the hunt is set up, its weapon stays sealed once
     * the pause screen is left. Back in the hunt from the first bait until the last shot is held, the bait's smell puffs
     * have drawn from the shared generator while the pause screen was up, so the holes' zombies come out on other
     * frames than the road's timed walks and shots expect; some frames between still play, but not as a span.
     */
    static final int[][] BUILT_IN_BACKGROUND_REFUSED = {{2111, 2179}, {2293, 2301}, {2612, 3468}};
    private static final String[] BUILT_IN_BACKGROUND_WHERE = {"the world map's first second",
            "the hunt being set up", "the hunt from its first bait until its last shot is held"};

    private static String absolute(String path) {
        return Path.of(path).toAbsolutePath().normalize().toString();
    }

    private static int number(String name, String value, int lowest) throws Refused {
        final int most = 1_000_000;
        try {
            if (value.matches("[0-9]+")) {
                int number = Integer.parseInt(value);
                if (number >= lowest && number <= most)
                    return number;
            }
        } catch (NumberFormatException tooLong) {
            // refused below
        }
        throw new Refused(name + " needs a whole number from " + lowest + " to " + most + ", not \"" + value + "\"");
    }

    /** The options, or the exit status the program ends with (0 after the usage, 2 for a wrong line). */
    static HostOptions parseOrExit(String program, String[] args) {
        try {
            HostOptions options = parse(args);
            if (options.help) {
                System.out.println("usage: " + program + " [options]\n" + OPTIONS);
                System.exit(0);
            }
            return options;
        } catch (Refused refused) {
            System.err.println(program + ": " + refused.getMessage() + " (--help shows the usage)");
            System.exit(2);
            return null;
        }
    }

    /** Checks a command line without running anything. */
    public static void main(String[] args) {
        parseOrExit(System.getProperty("zh.program", "host"), args);
    }
}
