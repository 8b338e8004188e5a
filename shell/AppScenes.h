#pragma once
// The app's scenes and its start.
//
// The program entry point calls, once the engine, the store and the settings are set up:
//   RegisterAppScenes();   // every scene by name
//   StartApp();            // the process services, then the loading scene
namespace engine {
class Node;
}

// The node that carries each scene's controller; views inside a scene find it by this name.
inline constexpr const char* kControllerNodeName = "GameController";

// Registers every scene of the app with the engine, by its name.
void RegisterAppScenes();
// Creates the services that live for the whole process (the ads service) and loads
// "LoadingScene", the first scene of every run.
void StartApp();

// Makes a scene follow the screen-shape rule of LayoutUtils (the width on tall screens, the
// height on wide ones), re-checked every frame so that a resized window keeps the right fit.
// Every scene controller calls this for its scene's top node when it is created.
void FitSceneToScreen(engine::Node* sceneTop);
