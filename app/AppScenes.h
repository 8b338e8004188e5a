#pragma once
// The app's games and scenes.
//
// The program, once the engine, the store and the settings are set up, calls:
//   RegisterAppScenes();   // the games, the hub and the shell's scenes, by name
//   StartApp();            // the process services, then the loading scene (shell/AppScenes.h)

// Registers every game of the collection with the game registry, one line each.
void RegisterGames();
// RegisterGames, then the hub's scene and the shell's scenes with the engine.
void RegisterAppScenes();
