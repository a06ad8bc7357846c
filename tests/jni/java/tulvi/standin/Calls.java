package tulvi.standin;

import com.vornik.tulvi.NativeBridge;
import java.util.ArrayList;
import java.util.List;

/**
 * The record and the controls shared by the plug-in stand-ins: every call is written down with its
 * arguments, the answers are configurable, and answers can be sent back as named messages from a Java
 * thread, as the real plug-in does from Android's own threads.
 */
public final class Calls {
  private Calls() {}

  private static final List<String> calls = new ArrayList<>();

  // Controls, put back to these values by reset().
  public static volatile boolean utilAvailable = true;
  public static volatile boolean admobAvailable = true;
  public static volatile String throwOn = "";
  public static volatile int versionCode = 0;
  public static volatile String language = "";
  public static volatile String country = "";
  public static volatile boolean wifiConnected = false;
  public static volatile boolean gdprRequired = false;
  // When set, the advertising stand-in answers like the plug-in: "OnInitAdmob" after init, open and close
  // after showInterstitial, rewardCode after showRewardAd; the utility answers after showIntroVideo.
  public static volatile boolean autoAnswer = false;
  public static volatile String rewardCode = "0";

  public static synchronized void reset() {
    calls.clear();
    utilAvailable = true;
    admobAvailable = true;
    throwOn = "";
    versionCode = 0;
    language = "";
    country = "";
    wifiConnected = false;
    gdprRequired = false;
    autoAnswer = false;
    rewardCode = "0";
  }

  /** Records one call; throws when the test asked this method to fail. */
  public static void record(String owner, String method, Object... args) {
    StringBuilder line = new StringBuilder(owner).append('.').append(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(", ");
      line.append(args[i]);
    }
    line.append(')');
    synchronized (Calls.class) {
      calls.add(line.toString());
    }
    if (method.equals(throwOn)) throw new IllegalStateException("stand-in failure in " + method);
  }

  /** The calls since the last take, one per line, and forgets them. */
  public static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  /** Sends a message on the calling thread. */
  public static void send(String object, String method, String text) {
    NativeBridge.sendMessage(object, method, text);
  }

  /** Sends a message from a new Java thread and waits until it has been handed over. */
  public static void sendFromThread(String object, String method, String text) {
    Thread thread = new Thread(() -> NativeBridge.sendMessage(object, method, text), "plugin-answer");
    thread.start();
    try {
      thread.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  /** Answers the object "AndroidManager" from a Java thread, as the plug-in does. */
  public static void answer(String method, String text) {
    sendFromThread("AndroidManager", method, text);
  }
}
