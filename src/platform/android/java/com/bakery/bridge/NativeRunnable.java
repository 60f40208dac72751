package com.bakery.bridge;

/**
 * A Runnable that calls back into the game's native code: the Java bridge hands one to
 * Activity.runOnUiThread, and run(), on the user-interface thread, runs the native work the handle
 * names. Each runnable runs its work once; the native side frees it then.
 */
public final class NativeRunnable implements Runnable {
    private long handle;

    public NativeRunnable(long handle) {
        this.handle = handle;
    }

    @Override
    public void run() {
        long work = handle;
        handle = 0;
        if (work != 0) {
            runNative(work);
        }
    }

    private static native void runNative(long handle);
}
