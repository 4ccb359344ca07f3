#pragma once
// Puts the ad networks (simulated), the remote configuration, reachability and the ping
// service into the world, and gives the harness its "ad", "net" and "remote" commands.
namespace seabed {
class Engine;
class ScriptRunner;
class World;
void InstallAdServices(Engine& engine, ScriptRunner* harness);
// The same for a bare world (tests); the harness commands are left out.
void InstallAdServices(World& world);
}  // namespace seabed
