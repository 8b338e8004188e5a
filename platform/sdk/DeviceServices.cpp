#include "platform/sdk/DeviceServices.h"

#include "platform/sdk/DesktopDeviceBridge.h"
#include "platform/sdk/DeviceBridge.h"
#include "platform/sdk/GameServices.h"
#include "platform/sdk/NotificationCenter.h"

namespace sdk {
namespace {

// Shared by both installers, so either one publishes the same object.
LocalGameServices& GameServicesStandIn() {
  static LocalGameServices services;
  return services;
}

}  // namespace

void InstallDesktopDeviceServices() {
  static DesktopDeviceBridge bridge;
  static DesktopNotificationDisplay display;
  // Is given a pointer to the display, which is declared first and so destroyed after it.
  static LocalNotificationCenter notifications(&display);
  SetDeviceBridge(&bridge);
  SetNotificationCenter(&notifications);
  notifications.StartDeliveryChecks();
  SetGameServices(&GameServicesStandIn());
}

void InstallHeadlessDeviceServices() {
  static HeadlessDeviceBridge bridge;
  static LogNotificationDisplay display;
  static LocalNotificationCenter notifications(&display);
  SetDeviceBridge(&bridge);
  SetNotificationCenter(&notifications);
  notifications.StartDeliveryChecks();
  SetGameServices(&GameServicesStandIn());
}

}  // namespace sdk
