# The README's commands. Every target installs what it needs first.
BUILD       ?= build
FUZZ_BUILD  ?= build-fuzz
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=

.PHONY: all deps configure build test run bench fuzz format clean screenshots

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) > /dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Window tests need a display: the whole suite runs under a virtual X server.
test: build
	cd $(BUILD) && GDK_BACKEND=x11 xvfb-run -a -s "-screen 0 1600x1200x24" \
		ctest --output-on-failure -j $(JOBS) --timeout 600

# Pictures of the windows, grabbed from a virtual X display, into $(BUILD)/screenshots/;
# then the play-through's picture of each step (play-*.png).
screenshots: build
	mkdir -p $(BUILD)/screenshots
	cd $(BUILD)/run && GDK_BACKEND=x11 xvfb-run -a -s "-screen 0 1600x1200x24" \
		$(abspath $(BUILD))/tools/screenshots/kv_screenshots $(abspath $(BUILD))/screenshots
	xvfb-run -a -s "-screen 0 1280x800x24" \
		$(BUILD)/tests/shell/app/play/kv_playthrough --shots $(BUILD)/screenshots \
		$(BUILD)/tests/shell/app/play/scratch

# The demo battle in the game; ARGS="..." gives the game's command line instead (empty:
# the file selection dialog).
run: build
	@KV_ARGS_GIVEN=$(if $(filter undefined,$(origin ARGS)),,1) ARGS='$(ARGS)' scripts/run-game $(BUILD)

# The order-of-battle editor on the demo order of battle of the run folder.
.PHONY: run-obed
run-obed: build
	cd $(BUILD)/run && $(abspath $(BUILD))/obed/wx/obed $(abspath $(BUILD))/run/demo.oob

# The scenario editor on the demo scenario of the run folder.
.PHONY: run-scened
run-scened: build
	cd $(BUILD)/run && $(abspath $(BUILD))/bin/scened $(abspath $(BUILD))/run/demo.scn

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks $(BUILD)

fuzz:
	@scripts/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKV_FUZZ=ON -DKV_GUI=OFF > /dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (its vptr check
# included), in a build folder of its own ($(SANITIZE_BUILD)): every library, program,
# generator, tool and test is built there with both, the generators run under them as they
# make the run folder, and ctest runs every test. Any report ends its program: undefined
# behaviour, a bad access, or a leak of our own (those of the toolkit's libraries are
# named in scripts/lsan.supp). CTEST_ARGS narrows the run ("-R NetworkPlay").
SANITIZE_BUILD ?= build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0
CTEST_ARGS ?=
.PHONY: sanitize
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_C_FLAGS="$(SANITIZE_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" $(CMAKE_FLAGS) > /dev/null
	$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) GDK_BACKEND=x11 \
		xvfb-run -a -s "-screen 0 1600x1200x24" \
		ctest --output-on-failure -j $(JOBS) --timeout 1800 $(CTEST_ARGS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)

# The contact sheet of the default art set: $(BUILD)/art-preview.png.
.PHONY: art-preview
art-preview: configure
	cmake --build $(BUILD) -j $(JOBS) --target art-preview

# Plays every sound of the generated sound set, naming each.
.PHONY: sound-preview
sound-preview: configure
	cmake --build $(BUILD) -j $(JOBS) --target sound-preview
