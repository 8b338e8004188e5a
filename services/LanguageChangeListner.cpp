/*
 * Ties a label to the language manager: Start subscribes a handler, each language change sets the
 * label's text from the locale key, and OnDestroy ends the subscription.
 */
#include "services/LanguageChangeListner.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/views/Label.h"

void LanguageChangeListner::Start() {
  // The manager hands out ids from 1, so 0 can mean "not subscribed"; a second Start adds no
  // second handler.
  if (subscription_ != 0) return;
  // The manager keeps the handler, so it holds a weak reference and skips a listener that is
  // already gone.
  engine::WeakRef<LanguageChangeListner> self(this);
  subscription_ = LanguageManager::Instance().SubscribeLanguageChanged([self](const std::string&) {
    if (LanguageChangeListner* listener = self.get()) listener->OnLanguageChanged();
  });
}

void LanguageChangeListner::OnDestroy() {
  if (subscription_ == 0) return;
  LanguageManager::Instance().UnsubscribeLanguageChanged(subscription_);
  subscription_ = 0;
}

void LanguageChangeListner::OnLanguageChanged() {
  engine::Label* label = node() ? node()->GetComponent<engine::Label>() : nullptr;
  if (!label) {
    engine::Log(engine::LogLevel::Warning, "LanguageChangeListner \"%s\": no label on node %s", key.c_str(),
                node() ? node()->name().c_str() : "?");
    return;
  }
  label->SetText(LanguageManager::Instance().GetLocaleString(key));
}
