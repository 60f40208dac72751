package android.content;

/** Desktop stand-in for the Android context: a name, so a test can tell which context a toast got. */
public class Context {
    private final String name;

    public Context(String name) {
        this.name = name;
    }

    public String name() {
        return name;
    }
}
