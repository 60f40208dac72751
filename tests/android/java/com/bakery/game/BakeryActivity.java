package com.bakery.game;

import android.app.Activity;

/** Desktop stand-in for the game's player activity: the static currentActivity a test sets. */
public class BakeryActivity extends Activity {
    public static Activity currentActivity;

    public static void start() {
        currentActivity = new BakeryActivity();
    }

    public static void stop() {
        currentActivity = null;
    }
}
