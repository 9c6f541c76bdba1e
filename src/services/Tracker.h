#pragma once
#include <concepts>

#include "services/TrackerController.h"
#include "services/TrackerField.h"
#include "services/USER_PROPERTIES.h"

// Hands a typed record to the TrackerController (nothing is sent while analytics are not ready):
//   Feature_UNLOCK_ITEM e;
//   e.type_item = Feature_UNLOCK_ITEM::TYPE_ITEM::_character;
//   ...
//   Tracker::LogEvent(e);
class Tracker {
 public:
  template <typename Record>
  requires requires(const Record& r) {
    { r.Fields() } -> std::same_as<TrackerFields>;
  }
  static void LogEvent(const Record& record) {
    if (TrackerController* controller = TrackerController::instance.get()) controller->LogEvent(record.Fields());
  }
  static void SetUserProperties(const USER_PROPERTIES& record) {
    if (TrackerController* controller = TrackerController::instance.get()) controller->SetUserProperties(record);
  }
};
