// SDL's audio code calls these emscripten helpers from its own JavaScript; emscripten's
// SDL port links them in, a build from source has to ask for them.
mergeInto(LibraryManager.library, {
  sprint_sdl_audio_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  sprint_sdl_audio_deps: function() {},
});
