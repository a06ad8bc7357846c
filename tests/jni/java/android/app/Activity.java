package android.app;

/** Stand-in for the Android activity handed to the plug-in: only its name matters to the tests. */
public class Activity {
  private final String name;

  public Activity(String name) {
    this.name = name;
  }

  @Override
  public String toString() {
    return "Activity(" + name + ")";
  }
}
