#pragma once
// The outcome of a rewarded video, delivered by the ads service to the object that asked for
// the video (AdsManager::ShowRewardedAd). Receivers are scene objects (controllers, dialogs);
// they must also be engine::Trackable (every Component is), so that the ads service can tell
// when a receiver was destroyed while its video played and then deliver nothing.
class IRewardedCallback {
 public:
  virtual ~IRewardedCallback() = default;

  // The video was closed, reward earned or not; the next video is already loading. Most
  // receivers do nothing here; a receiver that must pay even for a video closed early pays
  // here instead of in OnAdComplete.
  virtual void OnAdClosed() = 0;
  // The player earned the reward. Called before OnAdClosed, and only on the receiver passed
  // to the latest ShowRewardedAd.
  virtual void OnAdComplete() = 0;
};
