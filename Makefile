# The two commands a new user needs: `make run` and `make test`. `make fuzz` fuzzes the readers.
BUILD ?= build
# The unit tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer (-O1 and
# line tables only: quicker to build, still readable stack traces), without the benchmarks.
ASAN_BUILD ?= build-asan
# `make coverage`: every test run once more with clang's source-based coverage.
COVERAGE_BUILD ?= build-coverage
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The browser build: a static folder (index.html, game.js, game.wasm, game.data).
WEB_BUILD ?= build-web
# The Windows build: pebbleskip.exe, its zip and its installer, cross-compiled with mingw-w64.
WINDOWS_BUILD ?= build-windows
VERSION := $(shell sed -n '/^project/s/.*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# Seconds each fuzz target runs for in `make fuzz`.
FUZZ_SECONDS ?= 60
# `make install` puts the game under PREFIX (PREFIX/games/pebbleskip, its data in
# PREFIX/share/games/pebbleskip), below DESTDIR when that is set (staging, packaging).
PREFIX ?= /usr/local
DESTDIR ?=
# `make deb` builds the Debian package in a copy of the sources here; the .deb lands in it.
DEB_BUILD ?= build-deb

CLANG = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
SANITIZER_FLAGS = "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1"
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan_suppressions.txt:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all deps configure build run test asan-build tidy coverage web web-test web-serve windows windows-test fuzz \
	levels-readme install uninstall deb clean

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLESKIP_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/game && ./pebbleskip

asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLESKIP_SANITIZE=ON -DPEBBLESKIP_BENCH=OFF \
	  $(SANITIZER_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# clang-tidy's bugprone and performance checks over src/ and tools/ (.clang-tidy says why the
# few left out are), on the plain build's compile commands.
tidy: configure
	./scripts/check-tidy $(BUILD) $(JOBS)

# The sanitizer run first, the plain run last: either failing fails `make test`.
test: build asan-build
	./scripts/check-format
	./scripts/check-tidy $(BUILD) $(JOBS)
	cd $(ASAN_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)
	cd $(BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	if [ -f $(WEB_BUILD)/game.js ]; then $(MAKE) web-test; fi
	if [ -f $(WINDOWS_BUILD)/Pebbleskip/pebbleskip.exe ]; then $(MAKE) windows-test; fi

# The game for the browser, from the same sources, with the data the native tools make. Its
# tool chain (emscripten, chromium, puppeteer-core) and SDL's source come on first use.
web: configure
	cmake --build $(BUILD) -j $(JOBS) --target game_data levtool
	./scripts/install-deps --web
	$(MAKE) -f web/web.mk -j $(JOBS) WEB_OUT=$(WEB_BUILD) NATIVE_GAME=$(BUILD)/game

# Plays the web build in headless chromium (see web/test/): keys and mouse, saves and offline
# play; screens and touch; the browser's storage failing; the page around the game.
web-test:
	node web/test/play.mjs $(WEB_BUILD) $(BUILD)/tools/levtool $(BUILD)/game/levels.dat
	node web/test/devices.mjs $(WEB_BUILD) $(BUILD)/tools/levtool $(BUILD)/game/levels.dat
	node web/test/storage.mjs $(WEB_BUILD)
	node web/test/page.mjs $(WEB_BUILD)

# Serves the web build on 127.0.0.1:8000, compressed to browsers that accept it.
web-serve:
	node web/serve.mjs $(WEB_BUILD) 8000

# The game for 64-bit Windows with the data the native tools make, its libraries built from
# Debian's sources on first use and kept in ~/.cache/pebbleskip-windows (windows/build-libraries);
# then the zip and the installer (windows/package).
windows: configure
	cmake --build $(BUILD) -j $(JOBS) --target game_data artgen_icons
	./scripts/install-deps --windows
	libs=$$(JOBS=$(JOBS) ./windows/build-libraries) && \
	  cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=windows/toolchain.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DPEBBLESKIP_WINDOWS_LIBS="$$libs" -DPEBBLESKIP_NATIVE_BUILD=$(CURDIR)/$(BUILD) && \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS) && \
	  ./windows/package $(WINDOWS_BUILD) $(BUILD)/game "$$libs" $(VERSION)

# The Windows build's unit tests and the game itself under Wine (windows/CMakeLists.txt), one
# after the other: the first Wine run makes the prefix both use.
windows-test:
	cd $(WINDOWS_BUILD) && ctest --output-on-failure

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS, seeded from the built game.
fuzz: build
	FUZZ_SECONDS=$(FUZZ_SECONDS) GAME_DIR=$(CURDIR)/$(BUILD)/game JOBS=$(JOBS) ./fuzz/run_fuzzers.sh

# Rebuilds content/levels/README.md, the table of every level with its solver figures.
levels-readme: configure
	cmake --build $(BUILD) -j $(JOBS) --target levtool
	python3 tools/levelgen/readme.py $(BUILD)/tools/levtool

# Builds with the install prefix, then installs. Into the live system, the desktop's icon and
# menu caches are refreshed when their tools are there.
install: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)
	@if [ -z "$(DESTDIR)" ]; then \
	  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor || true; \
	  command -v update-desktop-database >/dev/null && update-desktop-database -q $(PREFIX)/share/applications || true; \
	fi

# Removes what `make install` installed (the list cmake --install wrote into the build folder,
# without DESTDIR: give the same DESTDIR again).
# The players' saves under their home folders are theirs and stay.
uninstall:
	@test -f $(BUILD)/install_manifest.txt || { echo "uninstall: nothing installed from $(BUILD)"; exit 1; }
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt | xargs -d '\n' rm -f --
	-rmdir $(DESTDIR)$(PREFIX)/share/games/pebbleskip/graphics $(DESTDIR)$(PREFIX)/share/games/pebbleskip/sounds \
	  $(DESTDIR)$(PREFIX)/share/games/pebbleskip $(DESTDIR)$(PREFIX)/share/doc/pebbleskip 2>/dev/null

# The Debian package, with the standard tools, from a copy of the working tree (dpkg-buildpackage
# writes its results beside the source folder, which must not be the clone's parent). Then
# lintian: errors fail, warnings are listed (docs/BUILDING.md, "Debian package").
deb:
	./scripts/install-deps --packaging
	./scripts/build-deb $(DEB_BUILD)

# The share of src/'s lines, functions and regions the tests run (not part of `make test`).
coverage: deps
	cmake -S . -B $(COVERAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEBBLESKIP_COVERAGE=ON -DPEBBLESKIP_BENCH=OFF \
	  $(CLANG) $(SANITIZER_FLAGS)
	cmake --build $(COVERAGE_BUILD) -j $(JOBS)
	rm -rf $(COVERAGE_BUILD)/profiles
	cd $(COVERAGE_BUILD) && LLVM_PROFILE_FILE=$(CURDIR)/$(COVERAGE_BUILD)/profiles/%p.profraw \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	./scripts/coverage-report $(COVERAGE_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(COVERAGE_BUILD) build-fuzz $(WEB_BUILD) build-web-work $(DEB_BUILD) $(WINDOWS_BUILD)
