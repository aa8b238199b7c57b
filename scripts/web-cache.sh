# Sourced by the web scripts: the cache, outside the checkout, that holds what the
# browser build installs or builds once (the wasm libraries, the browser-test driver).
web_cache=${SPRINT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sprint-hurdles-web}
