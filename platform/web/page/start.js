// The page's start: the window drawn at once, then the program, which reaches the page through
// the calls below, given to it as `Module.minmaxUI` (library.js).
/* global accessibleDescription, accessibleName, align, autoSize, blocked, bounds, checked, color,
          create, enabled, failed, focusControl, focusMovedAt, focusNameLength, focused, font, getText,
          giveFocus, gridCell, gridMark, gridShape, holdTimer, listDelete, listInsert, listSelect,
          messageBox, next, prerender, programSleep, programYield, range, selectAll, setName,
          setText, stopTimers, tabOrder, timer, visible, wait, wordWrap */

// The window is gone once the program has ended; a line says so and offers to start it again.
function end() {
  stopTimers();
  document.getElementById('frame').hidden = true;
  document.getElementById('ended').hidden = false;
  document.getElementById('restart').focus();
}

const api = {
  next,
  wait,
  programYield,
  programSleep,
  create,
  setName,
  bounds,
  setText,
  getText,
  font,
  color,
  enabled,
  checked,
  visible,
  blocked,
  accessibleName,
  accessibleDescription,
  align,
  wordWrap,
  autoSize,
  focusControl,
  tabOrder,
  focus: giveFocus,
  focused,
  focusMovedAt,
  focusNameLength,
  selectAll,
  listInsert,
  listDelete,
  listSelect,
  range,
  gridShape,
  gridCell,
  gridMark,
  timer,
  holdTimer,
  messageBox,
  end,
};

document.getElementById('restart').addEventListener('click', () => location.reload());
// The program's WebAssembly and its script are in this page as text that the browser does not
// run as it reads the page: the WebAssembly compressed, unpacked and compiled when the program
// starts; nothing is fetched.
function startProgram() {
  const text = document.getElementById('program-wasm').textContent;
  const packed = Uint8Array.fromBase64
    ? Uint8Array.fromBase64(text)
    : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  const wasmModule = WebAssembly.compileStreaming(
    new Response(unpacked, {headers: {'Content-Type': 'application/wasm'}}),
  );
  // emscripten's own global, which its script takes up; the page's calls go in it.
  const program = (window.Module = {
    minmaxUI: api,
    onAbort: function (what) {
      failed();
      const failure = document.getElementById('failed');
      failure.textContent = 'Program sa nepodarilo spustiť: ' + what;
      failure.hidden = false;
    },
    instantiateWasm: function (imports, receive) {
      wasmModule
        .then((module) =>
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)),
        )
        .catch((error) => program.onAbort(String(error)));
      return {};
    },
  });
  const script = document.createElement('script');
  script.textContent = document.getElementById('program-script').textContent;
  document.body.append(script);
}
// The window as the program starts it is drawn at once, and the program starts once the page has
// shown it and is idle: the window is there to be used at once, and what the user does meanwhile
// waits in the queue for the program (queue.js). Options in the address change what the window
// starts with: then the program draws it, at once.
if (location.search) {
  document.addEventListener('DOMContentLoaded', startProgram);
} else {
  // The recorded calls are written in place of the comment (Assemble.cmake).
  // prettier-ignore
  prerender(api, /*START*/);
  let started = false;
  const start = () => {
    if (!started) {
      started = true;
      startProgram();
    }
  };
  document.addEventListener('DOMContentLoaded', () => {
    // Safari has no idle callback: there the program starts right after the first frame.
    requestAnimationFrame(() =>
      window.requestIdleCallback ? requestIdleCallback(start, {timeout: 100}) : setTimeout(start),
    );
    setTimeout(start, 500); // a tab that is not shown draws no frame
  });
}
