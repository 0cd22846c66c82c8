# Tarkel's two set-up commands: `make run` and `make test`. Both install what
# they need first (scripts/install-deps is quiet when everything is present).

SAMPLE := samples/sample.mdl
CLI := build/debug/src/cli/tarkel-cli
APP := build/debug/src/app/tarkel
SCREENSHOT := build/screenshot.png

.PHONY: all deps build build-app build-asan build-fuzz run test install fuzz bench compare format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug

# Only the editor and what it links: a first `make run` does not wait for the
# tests.
build-app: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug --target tarkel

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan

build-fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

# The editor on the sample; without a display, its first frame as a picture.
# `make run ARGS="--view textured --team-colour Синий"` passes options to the editor.
run: build-app
	@if [ -n "$$DISPLAY" ]; then \
	  $(APP) $(SAMPLE) $(ARGS); \
	else \
	  xvfb-run -a -s "-screen 0 1280x1024x24" $(APP) $(SAMPLE) $(ARGS) --screenshot $(SCREENSHOT) && \
	  echo "run: no display here; the editor's first frame is in $(SCREENSHOT)"; \
	fi

# Every test of the debug build (GUI tests under a virtual display), then the
# core tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then
# every fuzz target over its seeds and a few seconds of fuzzing.
test: build build-asan build-fuzz
	xvfb-run -a -s "-screen 0 1600x1200x24" ctest --preset debug -j2
	ctest --preset asan -j2
	fuzz/run-fuzzers build/fuzz 5

# The optimised programs with their desktop files under PREFIX (a staging
# root through DESTDIR, as packagers expect).
PREFIX ?= /usr/local
install: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target tarkel tarkel-cli
	@DESTDIR=$(DESTDIR) cmake --install build/release --prefix $(PREFIX)

# Every fuzz target for FUZZ_SECONDS each, two at a time; fails on any
# finding, whose input is kept in build/fuzz/findings/<target>/.
FUZZ_SECONDS ?= 60
fuzz: build-fuzz
	fuzz/run-fuzzers build/fuzz $(FUZZ_SECONDS)

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

compare: build
	bench/compare-peers

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
