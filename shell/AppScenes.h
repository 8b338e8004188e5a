#pragma once
// The shell's scenes and the app's start.
//
// The program registers its games (GameRegistry) and the hub, then calls:
//   RegisterShellScenes();  // the loading scene and every registered game's scene, by name
//   StartApp();             // the process services, then the loading scene

// Registers the loading scene and every registered game's scene with the engine, and wires
// what the lower layers reach through the shell (InstallShellRoutes).
void RegisterShellScenes();
// The route home of the common dialogs and the system toast's view.
void InstallShellRoutes();
// Creates the services that live for the whole process (the ads service) and loads
// "LoadingScene", the first scene of every run.
void StartApp();
