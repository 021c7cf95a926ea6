#include "TestComponents.h"

namespace contenttest {

SKY_REGISTER_ENUM(Mode, {{"Idle", 0}, {"Alert", 3}});
SKY_REGISTER_RECORD(Crew) {
    r.Field("timer", &Crew::timer);
    // The last argument makes the field required, as with Gate's width.
    r.Field("rank", &Crew::rank, true);
}
SKY_REGISTER_COMPONENT(Counter) {
    r.Field("count", &Counter::count);
    r.Action("Add", &Counter::Add);
    r.Action("Bump", &Counter::Bump);
    r.Action("Take", &Counter::Take);
}
SKY_REGISTER_COMPONENT(Turret) {
    r.Field("health", &Turret::health);
    r.Field("mode", &Turret::mode);
    r.Field("label", &Turret::label);
    r.Field("aim", &Turret::aim);
    r.Field("paintColor", &Turret::paintColor);
    r.Field("muzzle", &Turret::muzzle);
    r.Field("target", &Turret::target);
    r.Field("counter", &Turret::counter);
    r.Field("shell", &Turret::shell);
    r.Field("paint", &Turret::paint);
    r.Field("crew", &Turret::crew);
    r.Field("spots", &Turret::spots);
    r.Field("onFire", &Turret::onFire);
    r.Action("Fire", &Turret::Fire);
}
SKY_REGISTER_COMPONENT(HeavyTurret) {
    // Brings in what Turret registers, so a HeavyTurret can be authored with muzzle, target and
    // spots as well as its own barrels.
    r.Inherit<Turret>();
    r.Field("barrels", &HeavyTurret::barrels);
}
SKY_REGISTER_COMPONENT(Gate) {
    r.Field("width", &Gate::width, true);
}
SKY_REGISTER_COMPONENT(Roster) {
    r.Field("levels", &Roster::levels);
}

void RegisterTestComponents() {
    SKY_ENUM(Mode);
    SKY_RECORD(Crew);
    SKY_COMPONENT(Counter);
    SKY_COMPONENT(Turret);
    SKY_COMPONENT(HeavyTurret); // after Turret, whose fields it takes
    SKY_COMPONENT(Gate);
    SKY_COMPONENT(Roster);
}

} // namespace contenttest
