/*
 * Describes three plug-in records to the reflection layer, pairing each member pointer with a text
 * name. These texts are separate from the C++ identifiers, so renaming a member leaves its
 * reflected name alone. Changing a text changes the name under which the binary writer stores that
 * field, and older streams then need a former name.
 */
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/plugins/INotifications.h"
#include "framework/kernel/plugins/ISocial.h"

namespace Tarvello::Plugins {

void Social::FacebookAccessToken::Describe(Base::TypeBuilder<FacebookAccessToken> type) {
  type.Named("Tarvello.Plugins.Social.FacebookAccessToken")
      .Field("tokenString", &FacebookAccessToken::tokenString)
      .Field("userId", &FacebookAccessToken::userId)
      .Field("expirationTime", &FacebookAccessToken::expirationTime)
      .Field("permissions", &FacebookAccessToken::permissions);
}

void Social::FacebookLoginResult::Describe(Base::TypeBuilder<FacebookLoginResult> type) {
  type.Named("Tarvello.Plugins.Social.FacebookLoginResult")
      .Field("accessToken", &FacebookLoginResult::accessToken);
}

void PushNotifications::Push::Describe(Base::TypeBuilder<Push> type) {
  type.Named("Tarvello.Plugins.PushNotifications.Push")
      .Struct()
      .Field("text", &Push::text)
      .Field("additionalData", &Push::additionalData)
      .Field("when", &Push::when)
      .Field("type", &Push::type);
}

}  // namespace Tarvello::Plugins
