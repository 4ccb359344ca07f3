#pragma once
// Puts the menu's outside services into the world: the wall clock (real in the windowed game,
// virtual in headless runs) and the toast service; gives the harness its "clock" command.
namespace seabed {
class Engine;
class ScriptRunner;
void InstallMenuServices(Engine& engine, ScriptRunner* harness);
}  // namespace seabed
