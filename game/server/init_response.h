#pragma once
// The game server's start-up record and its parts. Field names are the JSON keys of the answer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/record.h"

namespace tulvi::game::server {

// Service switches.
struct StatusInfo {
  int use_banner = 0;        // 1 = banners on
  int use_interstitial = 0;  // 1 = interstitial adverts on
  int use_youtube = 0;
  int use_home_apps = 0;
  std::string language;
  std::string version;
  int version_code = 0;  // installed version codes below it must update
  int active = 0;        // 0 = maintenance
  TULVI_FIELDS(use_banner, use_interstitial, use_youtube, use_home_apps, language, version, version_code,
               active)
};

// The main screen's video button.
struct YoutubeInfo {
  std::string link;  // the video's address
  std::string img;   // the button picture's address
  TULVI_FIELDS(link, img)
};

// The main screen's more-apps button.
struct MoreInfo {
  int view_order = 0;
  std::string package;  // Android package the button opens
  std::string apple_id;
  std::string icon;  // the button picture's address
  TULVI_FIELDS(view_order, package, apple_id, icon)
};

// An event popup of the main screen.
struct EventInfo {
  std::string tbl_key;
  std::string event_name;
  int64_t interval = 0;
  std::string event_link;
  std::string img_url;
  std::string btn_text;
  int64_t fix_date = 0;
  TULVI_FIELDS(tbl_key, event_name, interval, event_link, img_url, btn_text, fix_date)
};

// A promotional app popup of the main screen; its picture is img_url + img.
struct PopupList {
  int view_order = 0;
  std::string package;
  std::string apple_id;
  std::string img_text;
  std::string img_url;
  std::string img;
  int64_t fix_date = 0;
  TULVI_FIELDS(view_order, package, apple_id, img_text, img_url, img, fix_date)
};

struct InitResponse {
  std::string os;
  StatusInfo status_info;
  YoutubeInfo youtube_info;
  MoreInfo more_info;
  std::vector<EventInfo> event_info;
  std::vector<PopupList> popup_list;
  int popup_period = 0;  // hours between two promotional popups
  int review_period = 0;
  int64_t admob_interval = 0;  // minimum milliseconds between two interstitials
  int64_t time = 0;            // the server's clock, Unix milliseconds
  std::string service_url;
  std::string privacy_url;
  int personalInfoGet = 0;  // 1 = ask for privacy consent at start-up
  TULVI_FIELDS(os, status_info, youtube_info, more_info, event_info, popup_list, popup_period, review_period,
               admob_interval, time, service_url, privacy_url, personalInfoGet)
};

struct ResponseBase {
  std::string success;
  TULVI_FIELDS(success)
};

// The answer to the three log requests.
struct LogResponse : ResponseBase {
  std::string data;
  TULVI_FIELDS_WITH_BASE(ResponseBase, data)
};

}  // namespace tulvi::game::server
