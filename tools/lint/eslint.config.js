// The project's JavaScript under eslint: run from the top of the checkout by test.sh's lint stage,
// `tools/lint/node_modules/.bin/eslint --config tools/lint/eslint.config.js FILES`.
import js from '@eslint/js';
import globals from 'globals';

// emscripten's own names, which a library or a pre-js of the program may use.
const emscripten = {
  Asyncify: 'readonly',
  HEAP32: 'readonly',
  HEAPU16: 'readonly',
  LibraryManager: 'readonly',
  Module: 'readonly',
  UTF8ToString: 'readonly',
  _malloc: 'readonly',
  mergeInto: 'readonly',
};

export default [
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    // The page's runtime: fragments of one closure, put together by platform/web/Assemble.cmake.
    // Each names what it takes from the others in a `global` comment and what it gives in an
    // `exported` one, so that every name crossing between them is declared.
    files: ['platform/web/page/*.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
  },
  {
    // Copied into the program's script by emscripten: the `$` helpers of library.js are called
    // by their names without the `$`.
    files: ['platform/web/library.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...emscripten,
        minmaxText: 'readonly',
        minmaxUnits: 'readonly',
        minmaxUI: 'readonly',
        minmaxQuery: 'readonly',
        location: 'readonly',
        performance: 'readonly',
        URLSearchParams: 'readonly',
        document: 'readonly',
      },
    },
  },
  {
    // A pre-js of the program run under Node, which stands in for the page.
    files: ['platform/web/recorder.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.node, ...emscripten}},
    rules: {
      // The page's `location` for the program, which reads it as a global.
      'no-var': 'off',
    },
  },
  {
    // Node programs that drive Chromium: the functions they give `page.evaluate` run in the page.
    files: ['tests/web/*.mjs', 'bench/web/*.mjs'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
  {
    files: ['tools/lint/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.node},
  },
  {
    // Run in the benchmark's page.
    files: ['bench/web/floor.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
  },
];
