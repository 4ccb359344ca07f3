#pragma once
// Puts the outside services (ad networks, calendar, toasts, clock, reachability...) into the
// world and gives the harness their commands. Called once per run by main().
namespace seabed {
class Engine;
class ScriptRunner;
void InstallServices(Engine& engine, ScriptRunner* harness);
}  // namespace seabed
