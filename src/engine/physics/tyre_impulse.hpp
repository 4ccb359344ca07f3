#pragma once
// The impulse one tyre row (along or across the wheel) passes in a step, solved against its
// friction curve. Private to the physics folder; the wheel solver calls it a few times per
// wheel and step, so the common case, a gripping tyre, is a closed form.
#include "platform/wheel_types.hpp"

namespace seabed::physics_detail {

// `free` is the row's slip speed without its own impulse, `k` the speed change per unit
// impulse, `limit` the curve's scale (stiffness * load * dt) and `speed` the speed slips are
// measured against. The answer m (opposing `free`) agrees with the curve at the slip that
// remains: m = limit * curve((|free| - k m) / speed). It never reverses the slip.
float TyreImpulse(float free, float k, float limit, const WheelFrictionCurve& curve, float speed);

}  // namespace seabed::physics_detail
