# The browser build: the game's sources, Debian's SDL 1.2 and zlib compiled with emscripten into
# $(WEB_OUT)/ (index.html, game.js, game.wasm, game.data with levels.dat and graphics/).
# Run from the repository's root through `make web`, after the native build made the data.
WEB_OUT ?= build-web
WEB_WORK ?= build-web-work
NATIVE_GAME ?= build/game

comma := ,
export NODE_PATH := /usr/share/nodejs
EMXX := em++
EMCC := emcc

SDL := $(WEB_WORK)/sdl
ZLIB := $(WEB_WORK)/zlib
# SDL and zlib, fetched and built, are kept between clones and runs (configuring SDL with
# emscripten takes minutes), under a key of the scripts that make them: a changed script builds
# afresh. A machine without the cache builds everything from the Debian sources.
WEB_CACHE ?= $(HOME)/.cache/pebbleskip-web
CACHE_KEY := $(shell cat web/fetch-source web/build-sdl | sha256sum | cut -c1-12)
OBJ := $(WEB_WORK)/obj

# No SDL_mixer here yet: the browser build leaves the mixer out and plays in silence.
GAME_SOURCES := $(filter-out src/audio/mixer_sound_player.cpp,$(shell find src -name '*.cpp' | sort)) web/web_platform.cpp
GAME_OBJECTS := $(patsubst %.cpp,$(OBJ)/%.o,$(GAME_SOURCES))
# zlib's in-memory compression only: the game writes PNG screenshots with it.
ZLIB_NAMES := adler32 compress crc32 deflate trees zutil
ZLIB_OBJECTS := $(patsubst %,$(OBJ)/zlib/%.o,$(ZLIB_NAMES))

CXXFLAGS := -std=c++17 -O2 -Wall -Wextra -Isrc -I$(SDL)/include -I$(ZLIB) -MMD -MP
# What CMake gives the shell: the version, and the data folder relative to an installed binary
# (unused here: the page always names the data folder, /data).
VERSION := $(shell sed -n '/^project/s/.*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
$(OBJ)/src/shell/shell.o: CXXFLAGS += -DPEBBLESKIP_NO_MIXER=1 -DPEBBLESKIP_VERSION='"$(VERSION)"' \
	-DPEBBLESKIP_DATA_FROM_BINARY='"../share/games/pebbleskip"'
# SDL's internal header for input a video driver receives (web_platform.cpp feeds the page's).
$(OBJ)/web/web_platform.o: CXXFLAGS += -I$(SDL)/src

# The game's SDL calls that web_platform.cpp takes over; see there.
WRAPPED := SDL_Init SDL_SetVideoMode SDL_Flip SDL_PollEvent SDL_Delay SDL_Quit
LDFLAGS := -O2 -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js \
	$(addprefix -Wl$(comma)--wrap=,$(WRAPPED)) --pre-js web/shell.js \
	--preload-file $(NATIVE_GAME)/levels.dat@/data/levels.dat \
	--preload-file $(NATIVE_GAME)/graphics@/data/graphics

.PHONY: all
all: $(WEB_OUT)/game.js $(WEB_OUT)/index.html $(WEB_OUT)/LICENSE $(WEB_OUT)/THIRD_PARTY.md $(WEB_OUT)/SDL-COPYING.txt

$(WEB_WORK)/sdl.stamp: web/fetch-source web/build-sdl
	mkdir -p $(WEB_WORK)
	ln -sfn "$$(./web/fetch-source libsdl1.2 $(WEB_CACHE)/$(CACHE_KEY))" $(SDL)
	./web/build-sdl $(SDL)
	touch $@

$(WEB_WORK)/zlib.stamp: web/fetch-source
	mkdir -p $(WEB_WORK)
	ln -sfn "$$(./web/fetch-source zlib $(WEB_CACHE)/$(CACHE_KEY))" $(ZLIB)
	touch $@

$(OBJ)/%.o: %.cpp | $(WEB_WORK)/sdl.stamp $(WEB_WORK)/zlib.stamp
	@mkdir -p $(dir $@)
	$(EMXX) $(CXXFLAGS) -c $< -o $@

$(OBJ)/zlib/%.o: $(WEB_WORK)/zlib.stamp
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -c $(ZLIB)/$*.c -o $@

$(WEB_OUT)/game.js: $(GAME_OBJECTS) $(ZLIB_OBJECTS) $(WEB_WORK)/sdl.stamp web/shell.js \
		$(NATIVE_GAME)/levels.dat $(wildcard $(NATIVE_GAME)/graphics/*)
	@mkdir -p $(WEB_OUT)
	$(EMXX) $(GAME_OBJECTS) $(ZLIB_OBJECTS) $(SDL)/build/.libs/libSDL.a $(LDFLAGS) -o $@

$(WEB_OUT)/index.html: web/index.html
	@mkdir -p $(WEB_OUT)
	cp $< $@

$(WEB_OUT)/LICENSE $(WEB_OUT)/THIRD_PARTY.md: $(WEB_OUT)/%: %
	@mkdir -p $(WEB_OUT)
	cp $< $@

# SDL is linked in statically: its license goes with it.
$(WEB_OUT)/SDL-COPYING.txt: $(WEB_WORK)/sdl.stamp
	@mkdir -p $(WEB_OUT)
	cp $(SDL)/COPYING $@

-include $(GAME_OBJECTS:.o=.d)
