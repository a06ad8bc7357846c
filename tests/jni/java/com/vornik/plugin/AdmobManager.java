package com.vornik.plugin;

import android.app.Activity;
import tulvi.standin.Calls;

/** Stand-in of the plug-in's advertising object: records each call and, when asked, answers like it. */
public final class AdmobManager {
  private static final AdmobManager instance = new AdmobManager();

  private AdmobManager() {}

  public static AdmobManager getInstance() {
    return Calls.admobAvailable ? instance : null;
  }

  private static void call(String method, Object... args) {
    Calls.record("AdmobManager", method, args);
  }

  public void init(Activity activity, boolean debug) {
    call("init", activity, debug);
    if (Calls.autoAnswer) Calls.answer("OnInitAdmob", "");
  }

  public void addBanner(String id) { call("addBanner", id); }
  public void loadInterstitial(String id) { call("loadInterstitial", id); }
  public void loadRewardAd(String id) { call("loadRewardAd", id); }
  public void showBannerView() { call("showBannerView"); }
  public void hideBannerView() { call("hideBannerView"); }
  public void gdprSetting() { call("gdprSetting"); }

  public void showInterstitial(String id) {
    call("showInterstitial", id);
    if (Calls.autoAnswer) {
      Calls.answer("OpenInterstitial", "opened");
      Calls.answer("ClosedInterstitial", "closed");
    }
  }

  public void showRewardAd() {
    call("showRewardAd");
    if (Calls.autoAnswer) Calls.answer("OnRewardCallback", Calls.rewardCode);
  }

  public boolean isGdprSettingRequired() {
    call("isGdprSettingRequired");
    return Calls.gdprRequired;
  }
}
