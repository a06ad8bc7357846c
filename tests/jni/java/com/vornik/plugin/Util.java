package com.vornik.plugin;

import android.app.Activity;
import tulvi.standin.Calls;

/** Stand-in of the plug-in's utility object: records each call and gives the configured answers. */
public final class Util {
  private static final Util instance = new Util();

  private Util() {}

  public static Util getInstance() {
    return Calls.utilAvailable ? instance : null;
  }

  private static void call(String method, Object... args) {
    Calls.record("Util", method, args);
  }

  public void init(Activity activity) { call("init", activity); }
  public void moreApp(String identifier) { call("moreApp", identifier); }
  public void showAppPage(String identifier) { call("showAppPage", identifier); }
  public void showAppPage() { call("showAppPage"); }
  public void openWebView(String url) { call("openWebView", url); }
  public void openWebAppView(String url) { call("openWebAppView", url); }
  public void showYoutube(String url) { call("showYoutube", url); }
  public void vibrateEffect() { call("vibrateEffect"); }
  public void showCompanyPage() { call("showCompanyPage"); }
  public void openSetting() { call("openSetting"); }

  public void showIntroVideo() {
    call("showIntroVideo");
    if (Calls.autoAnswer) Calls.answer("OnIntroVideoFinished", "");
  }

  public int getVersion() {
    call("getVersion");
    return Calls.versionCode;
  }

  public String localLanguage() {
    call("localLanguage");
    return Calls.language;
  }

  public String getContury() {
    call("getContury");
    return Calls.country;
  }

  public boolean isWifiConnected() {
    call("isWifiConnected");
    return Calls.wifiConnected;
  }
}
