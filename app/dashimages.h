#pragma once
// The dashboard's pictures: dial faces, the two temperature dials, the gear,
// park, direction and fault icons and the frame of the distance text. All are
// painted by this program's own code once, at start-up, and looked up by name.
#include <map>
#include <string>

#include "app/canvas.h"

// Picture names, with the size each has.
namespace dashimage {
inline constexpr const char* kDialFace = "dial_face";                 // 320 x 320
inline constexpr const char* kMotorTempDial = "dial_motor_temp";      // 120 x 100
inline constexpr const char* kControllerTempDial = "dial_ctrl_temp";  // 120 x 100
inline constexpr const char* kGearNeutral = "gear_n";                 // 60 x 80 each icon
inline constexpr const char* kGearDrive = "gear_d";
inline constexpr const char* kGearDriveLow = "gear_dl";
inline constexpr const char* kGearDriveMid = "gear_dm";
inline constexpr const char* kGearBoost = "gear_bst";
inline constexpr const char* kGearReverse = "gear_r";
inline constexpr const char* kGearXh = "gear_xh";
inline constexpr const char* kPark = "park";
inline constexpr const char* kDirStop = "dir_stop";
inline constexpr const char* kDirForward = "dir_forward";
inline constexpr const char* kDirReverse = "dir_reverse";
inline constexpr const char* kFaultNone = "fault_none";
inline constexpr const char* kFaultAlarm = "fault_alarm";
inline constexpr const char* kDistanceFrame = "distance_frame";  // 120 x 40
}  // namespace dashimage

class DashboardImages : public IImageSource {
  public:
    DashboardImages();  // paints all seventeen
    const RgbImage* FindImage(const std::string& name) const override;
    size_t Count() const { return m_images.size(); }

  private:
    std::map<std::string, RgbImage> m_images;
};

// The one set the program uses, painted on first use.
const DashboardImages& TheDashboardImages();
