package com.vornik.tulvi;

/** The program's entry for named messages; the native side registers the method at start. */
public final class NativeBridge {
  private NativeBridge() {}

  public static native void sendMessage(String object, String method, String text);
}
