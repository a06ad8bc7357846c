package tulvi.standin;

/** Small methods for checking the call wrapper itself: values in, values out, failures. */
public final class Probe {
  private final String name;

  public Probe(String name) {
    this.name = name;
  }

  public static Probe create(String name) {
    return new Probe(name);
  }

  public static Probe none() {
    return null;
  }

  public static String echo(String text) {
    return text;
  }

  public static String nothing() {
    return null;
  }

  /** Number of UTF-16 code units, to see how text arrived. */
  public static int codeUnits(String text) {
    return text.length();
  }

  public static int codePointAt(String text, int index) {
    return text.codePointAt(index);
  }

  public static boolean not(boolean value) {
    return !value;
  }

  public static int fail(int code) {
    throw new UnsupportedOperationException("probe failure " + code);
  }

  public String greet(String who, boolean loud) {
    String text = name + " greets " + who;
    return loud ? text.toUpperCase() : text;
  }

  public int nameLength() {
    return name.length();
  }

  public void explode() {
    throw new IllegalArgumentException("exploded " + name);
  }
}
