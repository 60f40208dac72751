package android.app;

import android.content.Context;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Desktop stand-in for an Android activity: runOnUiThread queues its runnable on a thread of its own
 * named "ui", as the device's user-interface thread, and the application context is a context named
 * "application".
 */
public class Activity extends Context {
    private static final ExecutorService UI = Executors.newSingleThreadExecutor(r -> {
        Thread thread = new Thread(r, "ui");
        thread.setDaemon(true);
        return thread;
    });
    private static final Context APPLICATION = new Context("application");

    public Activity() {
        super("activity");
    }

    public Context getApplicationContext() {
        return APPLICATION;
    }

    public void runOnUiThread(Runnable action) {
        UI.execute(action);
    }

    /** Returns once everything queued on the UI thread so far has run. */
    public static void waitForUiThread() throws Exception {
        UI.submit(() -> { }).get(60, TimeUnit.SECONDS);
    }
}
