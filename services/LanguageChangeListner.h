#pragma once
// On a text label: redraws the label from the locale table whenever the language changes.
// It listens from its Start to its node's destruction. It does not change the label when it
// starts: a label keeps its authored text until a language is chosen.
#include <string>

#include "engine/Component.h"
#include "services/LanguageManager.h"

class LanguageChangeListner : public engine::Component {
 public:
  LanguageChangeListner() = default;
  explicit LanguageChangeListner(std::string localeKey) : key(std::move(localeKey)) {}

  // The locale key of the label.
  std::string key;

  void Start() override;
  void OnDestroy() override;
  bool subscribed() const { return subscription_ != 0; }

 private:
  void OnLanguageChanged();

  LanguageManager::SubscriptionId subscription_ = 0;
};
