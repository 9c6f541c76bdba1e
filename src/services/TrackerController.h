#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/TrackerField.h"
#include "services/USER_PROPERTIES.h"

// Turns typed records into analytics events. One for the whole app: the first instance keeps
// itself as `instance` and survives scene loads; a later one destroys its object.
class TrackerController : public eng::Component {
 public:
  static inline eng::Ref<TrackerController> instance;
  static constexpr const char* NONE = "NONE";  // the text of an unset field

  bool enableLog = true;  // echo each sent event to the debug log

  // Readiness is the session manager's firebaseIsReady; before it, records are dropped.
  static bool IsReady();

  // Fields in declaration order; the first kept value names the event, every later kept field
  // becomes a parameter. A field is kept when it is set and its text is not "NONE".
  void LogEvent(const TrackerFields& fields);
  void SetUserProperties(const USER_PROPERTIES& record);

  void OnCreated() override;
};
