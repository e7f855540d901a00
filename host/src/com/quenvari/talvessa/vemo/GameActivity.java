package com.quenvari.talvessa.vemo;

import com.talvessa.utils.NativeBridge;

import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.function.Consumer;

/**
 * The stand-in host activity: every method the module's bridge calls. Each call is recorded as
 * "name(arg, ...)" and answered as the script says; requests are answered through NativeBridge from the
 * activity's own answer thread, as a real host answers from its SDK threads.
 */
public class GameActivity {
    private final HostScript script;
    private final List<String> calls = new ArrayList<>();
    private final ExecutorService answers = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "host-answers");
        thread.setDaemon(true);
        return thread;
    });
    private Consumer<String> callListener = call -> {};
    private Runnable lastAnswer;
    private long lastHandle;

    public GameActivity(HostScript script) {
        this.script = script;
    }

    public GameActivity() {
        this(new HostScript());
    }

    /** Loads the module library the way the host does: by name from java.library.path, or by path. */
    public static void loadModule(String libraryPath) {
        if (libraryPath == null || libraryPath.isEmpty())
            System.loadLibrary("game_module");
        else
            System.load(libraryPath);
    }

    public HostScript script() {
        return script;
    }

    /** Hears each call as it is recorded (the runner prints them). */
    public synchronized void setCallListener(Consumer<String> listener) {
        callListener = listener == null ? call -> {} : listener;
    }

    /** The calls so far, oldest first. */
    public synchronized String[] calls() {
        return calls.toArray(new String[0]);
    }

    public synchronized void clearCalls() {
        calls.clear();
    }

    /** The callback handle of the last request, as the host received it. */
    public synchronized long lastHandle() {
        return lastHandle;
    }

    /** Waits until every answer queued so far has been handed to the module. */
    public void awaitAnswers() throws InterruptedException, ExecutionException {
        answers.submit(() -> {}).get();
    }

    /** Sends the last answer once more, with the same handle (a host that answers twice). */
    public void answerAgain() {
        Runnable again;
        synchronized (this) {
            again = lastAnswer;
        }
        if (again != null)
            answers.submit(again);
    }

    private void record(String method, Object... args) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0)
                text.append(", ");
            text.append(args[i]);
        }
        String call = text.append(')').toString();
        Consumer<String> listener;
        synchronized (this) {
            calls.add(call);
            listener = callListener;
        }
        listener.accept(call);
        if (script.fails(method))
            throw new RuntimeException("scripted failure of " + method);
    }

    private boolean bool(String method) {
        return Boolean.parseBoolean(script.answerOf(method, "false"));
    }

    private int integer(String method) {
        return Integer.parseInt(script.answerOf(method, "0"));
    }

    private String text(String method, String fallback) {
        return script.answerOf(method, fallback);
    }

    // Queues the request's answer on the answer thread, unless the script leaves it unanswered.
    private void answerLater(String method, long handle, AnswerSender sender) {
        Runnable answer = scriptedAnswer(method, handle, sender);
        if (answer != null)
            answers.submit(answer);
    }

    private void answerNow(String method, long handle, AnswerSender sender) {
        Runnable answer = scriptedAnswer(method, handle, sender);
        if (answer != null)
            answer.run();
    }

    // The script's answer to the request, kept as the last one; null when the script leaves it unanswered.
    private Runnable scriptedAnswer(String method, long handle, AnswerSender sender) {
        String[] values = script.replyOf(method);
        synchronized (this) {
            lastHandle = handle;
        }
        if (values == null)
            return null;
        Runnable answer = () -> sender.send(values);
        synchronized (this) {
            lastAnswer = answer;
        }
        return answer;
    }

    private interface AnswerSender {
        void send(String[] values);
    }

    private static String value(String[] values, int index, String fallback) {
        if (index >= values.length)
            return fallback;
        return HostScript.NULL_TEXT.equals(values[index]) ? null : values[index];
    }

    private static boolean flag(String[] values, int index) {
        return Boolean.parseBoolean(value(values, index, "false"));
    }

    private static int number(String[] values, int index) {
        return Integer.parseInt(value(values, index, "0"));
    }

    // Achievements, leaderboards, locale, digests and web pages.

    public void unlockAchievement(String id, long handle) {
        record("unlockAchievement", id, handle);
        answerLater("unlockAchievement", handle, v -> NativeBridge.unlockResult(flag(v, 0), handle));
    }

    public void incrementAchievement(String id, int steps, long handle) {
        record("incrementAchievement", id, steps, handle);
        answerLater("incrementAchievement", handle, v -> NativeBridge.unlockResult(flag(v, 0), handle));
    }

    public void setAchievementSteps(String id, int steps, long handle) {
        record("setAchievementSteps", id, steps, handle);
        answerLater("setAchievementSteps", handle, v -> NativeBridge.unlockResult(flag(v, 0), handle));
    }

    public String getLocalizedString(String key) {
        record("getLocalizedString", key);
        return text("getLocalizedString", key);
    }

    public String getDefaultLocale() {
        record("getDefaultLocale");
        return text("getDefaultLocale", "en");
    }

    public void setDefaultLocale(String locale) {
        record("setDefaultLocale", locale);
    }

    public String getSHA256(String input) {
        record("getSHA256", "<" + input.length() + " chars>");
        try {
            byte[] digest = MessageDigest.getInstance("SHA-256").digest(input.getBytes(StandardCharsets.UTF_8));
            StringBuilder hex = new StringBuilder();
            for (byte b : digest)
                hex.append(String.format("%02x", b));
            return text("getSHA256", hex.toString());
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException(e);
        }
    }

    public void openUrl(String url) {
        record("openUrl", url);
    }

    public void showAchievements(long handle) {
        record("showAchievements", handle);
        answerLater("showAchievements", handle, v -> NativeBridge.nativeCallbackBool(flag(v, 0), handle));
    }

    public void showLeaderboard(String board, long handle) {
        record("showLeaderboard", board, handle);
        answerLater("showLeaderboard", handle, v -> NativeBridge.nativeCallbackBool(flag(v, 0), handle));
    }

    public void getPlayerScoreOnLeaderboard(String board, long handle) {
        record("getPlayerScoreOnLeaderboard", board, handle);
        answerLater("getPlayerScoreOnLeaderboard", handle,
                v -> NativeBridge.getPlayerScoreResult(Long.parseLong(value(v, 0, "0")), handle));
    }

    public void submitScore(String board, int score, long handle) {
        record("submitScore", board, score, handle);
        answerLater("submitScore", handle, v -> NativeBridge.submitScoreResult(flag(v, 0), handle));
    }

    public void showDialog(String title, String message, String ok, String cancel, long handle) {
        record("showDialog", title, message, ok, cancel, handle);
        answerLater("showDialog", handle, v -> NativeBridge.dialogResult(number(v, 0), handle));
    }

    // Notifications, version, splash and quitting.

    public void scheduleNotification(int delay, String message, String action, String sound, boolean repeat, int id) {
        record("scheduleNotification", delay, message, action, sound, repeat, id);
    }

    public void cancelAllNotifications() {
        record("cancelAllNotifications");
    }

    public void registerForRemoteNotifications() {
        record("registerForRemoteNotifications");
    }

    public int getVersionCode() {
        record("getVersionCode");
        return integer("getVersionCode");
    }

    public String getVersionName() {
        record("getVersionName");
        return text("getVersionName", "");
    }

    public void discardSplashDialog(int delay) {
        record("discardSplashDialog", delay);
    }

    public void quitApplication() {
        record("quitApplication");
    }

    // Games-service sign-in and device facts.

    public boolean isSignedIn() {
        record("isSignedIn");
        return bool("isSignedIn");
    }

    public String getPlayerId() {
        record("getPlayerId");
        return text("getPlayerId", "");
    }

    public boolean isAutoLoginEnabled() {
        record("isAutoLoginEnabled");
        return bool("isAutoLoginEnabled");
    }

    public void signIn(long handle) {
        record("signIn", handle);
        answerLater("signIn", handle, v -> NativeBridge.signInResult(flag(v, 0), value(v, 1, ""), handle));
    }

    public void signOut() {
        record("signOut");
    }

    public String getDeviceName() {
        record("getDeviceName");
        return text("getDeviceName", "");
    }

    public String getDeviceId() {
        record("getDeviceId");
        return text("getDeviceId", "");
    }

    public String getIMEI() {
        record("getIMEI");
        return text("getIMEI", "");
    }

    public String getMacAddress() {
        record("getMacAddress");
        return text("getMacAddress", "");
    }

    public String getIP() {
        record("getIP");
        return text("getIP", "");
    }

    public String getCurrentPlatform() {
        record("getCurrentPlatform");
        return text("getCurrentPlatform", "");
    }

    public boolean isNetworkAvailable() {
        record("isNetworkAvailable");
        return bool("isNetworkAvailable");
    }

    public void showPermissionDialog() {
        record("showPermissionDialog");
    }

    public boolean hasWritePermission() {
        record("hasWritePermission");
        return bool("hasWritePermission");
    }

    public void ShowRateDialogIfMeetsConditions() {
        record("ShowRateDialogIfMeetsConditions");
    }

    // Ads.

    public void initAd() {
        record("initAd");
    }

    public void loadAd() {
        record("loadAd");
    }

    public boolean canPlayAd() {
        record("canPlayAd");
        return bool("canPlayAd");
    }

    public void playAd(long handle) {
        record("playAd", handle);
        // Answered from the calling thread: the module still takes it on its next frame, but always the same
        // one, so a road that watches a video (and is killed just after its reward) plays alike each run.
        answerNow("playAd", handle, v -> NativeBridge.playAdCallback(number(v, 0), handle));
    }

    public void showSplashAd() {
        record("showSplashAd");
    }

    public void showNativeAd(boolean show, long handle) {
        record("showNativeAd", show, handle);
        answerLater("showNativeAd", handle, v -> adAnswer(v, handle));
    }

    public void showBannerAd(long handle) {
        record("showBannerAd", handle);
        answerLater("showBannerAd", handle, v -> adAnswer(v, handle));
    }

    // "noRefresh" answers through adNoRefreshCallback, anything else through nativeCallback.
    private static void adAnswer(String[] values, long handle) {
        if ("noRefresh".equals(value(values, 0, "")))
            NativeBridge.adNoRefreshCallback(handle);
        else
            NativeBridge.nativeCallback(handle);
    }

    public void hideBannerAd() {
        record("hideBannerAd");
    }

    // Channel SDK, analytics and accounts.

    public void qvRegister(String userId, boolean success) {
        record("qvRegister", userId, success);
    }

    public boolean useSdkExit() {
        record("useSdkExit");
        return bool("useSdkExit");
    }

    public void exit() {
        record("exit");
    }

    public void uploadUMCustomEvent(String event, String label) {
        record("uploadUMCustomEvent", event, label);
    }

    public void setPlayerLevel(int level) {
        record("setPlayerLevel", level);
    }

    public void compairVersion(int version) {
        record("compairVersion", version);
    }

    public void playerConsume(String item, int count, double price) {
        record("playerConsume", item, count, price);
    }

    public boolean openAccount() {
        record("openAccount");
        return bool("openAccount");
    }

    public void openCommunity() {
        record("openCommunity");
    }

    public boolean useSdkLogin() {
        record("useSdkLogin");
        return bool("useSdkLogin");
    }

    public void doSdkLogin(long loginHandle, long logoutHandle) {
        record("doSdkLogin", loginHandle, logoutHandle);
        answerLater("doSdkLogin", loginHandle, v -> NativeBridge.sdkLoginCallback(flag(v, 0), value(v, 1, ""), value(v, 2, ""),
                value(v, 3, ""), loginHandle));
    }

    /** The channel SDK logs the player out: answers the logout handle of the last login. */
    public void logoutFromSdk(long logoutHandle) {
        answers.submit(() -> NativeBridge.sdkLogoutCallback(logoutHandle));
    }

    public void doVerify(long handle) {
        record("doVerify", handle);
        answerLater("doVerify", handle, v -> NativeBridge.verifyCallback(number(v, 0), handle));
    }

    public void antiIndulgence() {
        record("antiIndulgence");
    }

    public int getStatusBarHeight() {
        record("getStatusBarHeight");
        return integer("getStatusBarHeight");
    }

    public void GsadPlay(int value) {
        record("GsadPlay", value);
    }

    public void GsadClose(int value) {
        record("GsadClose", value);
    }
}
