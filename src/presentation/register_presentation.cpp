/*
 * Ties the presentation component classes to the names they are registered under. One call runs
 * through the whole list, and the templates need the full class definitions, which is why every
 * component header is included here.
 */
#include "presentation/register_presentation.hpp"

#include "platform/reflect.hpp"
#include "presentation/blob_shadow.hpp"
#include "presentation/box_collider_2d.hpp"
#include "presentation/cam_rotate.hpp"
#include "presentation/coins_rotator.hpp"
#include "presentation/fish_controller.hpp"
#include "presentation/meshes/primitive_mesh.hpp"
#include "presentation/meshes/prop_mesh.hpp"
#include "presentation/meshes/vehicle_body_mesh.hpp"
#include "presentation/meshes/wheel_mesh.hpp"
#include "presentation/rotator.hpp"
#include "presentation/scene_switch_vesk.hpp"
#include "presentation/screen_shot_taker.hpp"
#include "presentation/sway.hpp"
#include "presentation/text_gradient.hpp"
#include "presentation/utility.hpp"

namespace seabed {

// Each string repeats its class name exactly, underscore included in SceneSwitch_Vesk. A new
// component needs both its include above and a line here, and a renamed class needs its string
// looked at as well.
void RegisterPresentationTypes() {
    Register<TextGradient>("TextGradient");
    Register<BlobShadow>("BlobShadow");
    Register<FishController>("FishController");
    Register<Rotator>("Rotator");
    Register<CoinsRotator>("CoinsRotator");
    Register<CamRotate>("CamRotate");
    Register<Sway>("Sway");
    Register<BoxCollider2D>("BoxCollider2D");
    Register<Utility>("Utility");
    Register<SceneSwitch_Vesk>("SceneSwitch_Vesk");
    Register<ScreenShotTaker>("ScreenShotTaker");
    Register<PrimitiveMesh>("PrimitiveMesh");
    Register<VehicleBodyMesh>("VehicleBodyMesh");
    Register<WheelMesh>("WheelMesh");
    Register<PropMesh>("PropMesh");
}

}  // namespace seabed
