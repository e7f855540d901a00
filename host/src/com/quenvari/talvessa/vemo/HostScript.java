package com.quenvari.talvessa.vemo;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * How the stand-in activity answers: a value per method, methods that throw, and the values a request's
 * answer carries back (or none, when the request is left unanswered). Lines of a script file:
 * "answer METHOD VALUE", "fail METHOD", "reply METHOD VALUE...", "silent METHOD", "# comment".
 * The text "<null>" stands for a null string.
 */
public final class HostScript {
    static final String NULL_TEXT = "<null>";

    private final Map<String, String> answers = new HashMap<>();
    private final Map<String, String[]> replies = new HashMap<>();
    private final Set<String> failing = new HashSet<>();
    private final Set<String> silent = new HashSet<>();

    /** The defaults: a signed-out phone with network, write permission and a video ready. */
    public HostScript() {
        answer("getDefaultLocale", "en");
        answer("getVersionCode", "150");
        answer("getVersionName", "1.5.0");
        answer("isSignedIn", "false");
        answer("getPlayerId", "");
        answer("isAutoLoginEnabled", "false");
        answer("getDeviceName", "Host stand-in");
        answer("getDeviceId", "host-0001");
        answer("getIMEI", "");
        answer("getMacAddress", "02:00:00:00:00:00");
        answer("getIP", "127.0.0.1");
        answer("getCurrentPlatform", "android");
        answer("isNetworkAvailable", "true");
        answer("hasWritePermission", "true");
        answer("canPlayAd", "true");
        answer("useSdkExit", "false");
        answer("openAccount", "false");
        answer("useSdkLogin", "false");
        answer("getStatusBarHeight", "72");
        reply("unlockAchievement", "true");
        reply("incrementAchievement", "true");
        reply("setAchievementSteps", "true");
        reply("showAchievements", "true");
        reply("showLeaderboard", "true");
        reply("getPlayerScoreOnLeaderboard", "0");
        reply("submitScore", "true");
        reply("showDialog", "0");
        reply("signIn", "true", "player-1");
        reply("playAd", "1");
        reply("showNativeAd", "shown");
        reply("showBannerAd", "shown");
        reply("doSdkLogin", "true", "sdk-user", "sdk-token", "");
        // Not verified: the play-time limit counts real seconds and saves on the server's replies, whose frames a
        // loaded machine moves, so a road under it would not end alike twice. A script can answer 1.
        reply("doVerify", "0");
    }

    /** Reads a script file over the defaults. */
    public static HostScript load(Path file) throws IOException {
        HostScript script = new HostScript();
        List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
        for (String raw : lines) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith("#") || InputScript.isInputLine(line))
                continue;
            String[] words = line.split("\\s+");
            String method = words.length > 1 ? words[1] : "";
            switch (words[0]) {
            case "answer" -> {
                String[] parts = line.split("\\s+", 3);
                script.answer(method, parts.length > 2 ? parts[2] : "");
            }
            case "fail" -> script.fail(method);
            case "reply" -> script.reply(method, java.util.Arrays.copyOfRange(words, 2, words.length));
            case "silent" -> script.silent(method);
            default -> throw new IOException("unknown script line: " + raw);
            }
        }
        return script;
    }

    /** The value a method returns. */
    public synchronized void answer(String method, String value) {
        answers.put(method, value);
        failing.remove(method);
    }

    /** The method throws a RuntimeException. */
    public synchronized void fail(String method) {
        failing.add(method);
    }

    /** The values the request's answer carries; the host sends it from its own thread. */
    public synchronized void reply(String method, String... values) {
        replies.put(method, values.clone());
        silent.remove(method);
        failing.remove(method);
    }

    /** The request is never answered. */
    public synchronized void silent(String method) {
        silent.add(method);
    }

    synchronized boolean fails(String method) {
        return failing.contains(method);
    }

    synchronized String answerOf(String method, String fallback) {
        String value = answers.getOrDefault(method, fallback);
        return NULL_TEXT.equals(value) ? null : value;
    }

    /** The reply's values, or null when the request stays unanswered. */
    synchronized String[] replyOf(String method) {
        if (silent.contains(method))
            return null;
        String[] values = replies.get(method);
        return values == null ? new String[0] : values.clone();
    }
}
