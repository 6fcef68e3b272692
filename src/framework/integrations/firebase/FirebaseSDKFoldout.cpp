/*
 * Fills the tester page with a button that sends one sample event through the analytics service.
 */
#include "framework/integrations/firebase/FirebaseSDKFoldout.h"

#include "framework/integrations/firebase/IFirebaseService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"

namespace Tarvello::Firebase {

namespace Ext = TesterGUI::ElementFactoryExtensions;

void FirebaseSDKFoldout::FillContent(TesterGUI::IElementFactory& factory) {
  Ext::AddButton(factory, "Test Event", [] {
    Log::Info("FirebaseSDKFoldout :: Test Event");
    // Without a service the press only writes the log line. The explicit types decide which
    // AnalyticsValue alternative each parameter holds.
    if (auto* service = Core::GetService<IFirebaseService>())
      service->LogEvent(
          "testEvent",
          {{"keyA", 1.0f}, {"keyB", std::string("val2")}, {"keyC", static_cast<std::int32_t>(15)}});
  });
}

}  // namespace Tarvello::Firebase
