package android.widget;

import android.content.Context;
import java.util.ArrayList;
import java.util.List;

/**
 * Desktop stand-in for the Android toast: show() records "context|text|duration|thread". A text of
 * "refuse" makes makeText throw, as a device may.
 */
public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private static final List<String> SHOWN = new ArrayList<>();

    private final Context context;
    private final CharSequence text;
    private final int duration;

    private Toast(Context context, CharSequence text, int duration) {
        this.context = context;
        this.text = text;
        this.duration = duration;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        if ("refuse".contentEquals(text)) {
            throw new IllegalStateException("no toasts now");
        }
        return new Toast(context, text, duration);
    }

    public void show() {
        synchronized (SHOWN) {
            SHOWN.add(context.name() + "|" + text + "|" + duration + "|" + Thread.currentThread().getName());
        }
    }

    public static String[] shown() {
        synchronized (SHOWN) {
            return SHOWN.toArray(new String[0]);
        }
    }

    public static void forget() {
        synchronized (SHOWN) {
            SHOWN.clear();
        }
    }
}
