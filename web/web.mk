# The browser build: the game's sources and Debian's SDL 1.2, SDL_mixer 1.2, libogg, libvorbis,
# libpng and zlib compiled with emscripten into $(WEB_OUT)/ (index.html, game.js, game.wasm,
# game.data with levels.dat, graphics/, the sound effects and the music loop as Ogg Vorbis).
# Run from the repository's root through `make web`, after the native build made the data.
WEB_OUT ?= build-web
WEB_WORK ?= build-web-work
NATIVE_GAME ?= build/game

comma := ,
# The page's files: the game, its page, the manifest and icons that install it, and the service
# worker that keeps them for offline play. Each of the larger ones also compressed beside it,
# with gzip and with brotli, for a server that sends a compressed twin (web/serve.mjs,
# `make web-serve`).
ICONS := icon.png icon-192.png icon-512.png
PAGE_FILES := index.html game.js game.wasm game.data late.js late.data manifest.webmanifest $(ICONS)
SQUEEZED := index.html game.js game.wasm game.data late.js late.data manifest.webmanifest sw.js
COMPRESSED := $(addprefix $(WEB_OUT)/,$(addsuffix .gz,$(SQUEEZED)) $(addsuffix .br,$(SQUEEZED)))
export NODE_PATH := /usr/share/nodejs
EMXX := em++
EMCC := emcc

SDL := $(WEB_WORK)/sdl
ZLIB := $(WEB_WORK)/zlib
MIXER := $(WEB_WORK)/sdl-mixer
PNG := $(WEB_WORK)/libpng
OGG := $(WEB_WORK)/libogg
VORBIS := $(WEB_WORK)/libvorbis
# The Debian sources, once fetched, are kept between clones and runs under a key of the script
# that fetches them (a changed script fetches afresh); they are only read from there.
WEB_CACHE ?= $(HOME)/.cache/pebbleskip-web
CACHE_KEY := $(shell sha256sum web/fetch-source | cut -c1-12)
OBJ := $(WEB_WORK)/obj

GAME_SOURCES := $(shell find src -name '*.cpp' ! -name '*_windows.cpp' | sort) web/web_platform.cpp web/web_audio.cpp
GAME_OBJECTS := $(patsubst %.cpp,$(OBJ)/%.o,$(GAME_SOURCES))
# SDL 1.2 as its configure script would build it with only the dummy video driver (see
# web/sdl_config.h, which stands for the configure run): the core, events, files, the C library
# shims, surfaces and blitters, Unix timers, and the dummy back ends of what is switched off.
SDL_SOURCES := $(addprefix src/,SDL.c SDL_error.c SDL_fatal.c \
	audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiodev.c audio/SDL_mixer.c \
	audio/SDL_mixer_MMX.c audio/SDL_mixer_MMX_VC.c audio/SDL_mixer_m68k.c audio/SDL_wave.c \
	cdrom/SDL_cdrom.c cdrom/dummy/SDL_syscdrom.c cpuinfo/SDL_cpuinfo.c \
	events/SDL_active.c events/SDL_events.c events/SDL_expose.c events/SDL_keyboard.c \
	events/SDL_mouse.c events/SDL_quit.c events/SDL_resize.c file/SDL_rwops.c \
	loadso/dummy/SDL_sysloadso.c \
	stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c stdlib/SDL_qsort.c \
	stdlib/SDL_stdlib.c stdlib/SDL_string.c \
	thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c \
	thread/generic/SDL_syssem.c thread/generic/SDL_systhread.c \
	timer/SDL_timer.c timer/unix/SDL_systimer.c \
	video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c \
	video/SDL_blit_A.c video/SDL_blit_N.c video/SDL_bmp.c video/SDL_cursor.c video/SDL_gamma.c \
	video/SDL_pixels.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_yuv.c \
	video/SDL_yuv_mmx.c video/SDL_yuv_sw.c \
	video/dummy/SDL_nullevents.c video/dummy/SDL_nullmouse.c video/dummy/SDL_nullvideo.c)
SDL_OBJECTS := $(patsubst %.c,$(OBJ)/sdl/%.o,$(SDL_SOURCES))
# SDL's public headers with web/sdl_config.h as their SDL_config.h, for SDL and the game alike.
SDL_INCLUDE := $(WEB_WORK)/sdl-include
# SDL_mixer with WAV and Ogg Vorbis (its libvorbisfile linked in, not loaded), playing on the
# page's audio (web_audio.cpp).
MIXER_NAMES := mixer music wavestream effects_internal effect_position effect_stereoreverse load_aiff load_voc \
	music_ogg dynamic_ogg load_ogg
MIXER_OBJECTS := $(patsubst %,$(OBJ)/mixer/%.o,$(MIXER_NAMES))
# libogg and libvorbis for decoding only: libvorbis's library sources whole (its decoder's setup
# names encoder parts; the linker keeps what is used) and vorbisfile, never vorbisenc with its
# large tables.
OGG_NAMES := framing bitwise
OGG_OBJECTS := $(patsubst %,$(OBJ)/libogg/%.o,$(OGG_NAMES))
OGG_INCLUDE := $(WEB_WORK)/ogg-include
VORBIS_NAMES := mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 \
	res0 mapping0 registry codebook sharedbook lookup bitrate vorbisfile
VORBIS_OBJECTS := $(patsubst %,$(OBJ)/libvorbis/%.o,$(VORBIS_NAMES))
# The effects as WAV; the music loop (4.3 MB as WAV with gzip, which would more than double the
# download) as Ogg Vorbis at quality 8: 0.5 MB, its decoded waveform 41 dB from the WAV's and
# every sample of the loop kept, so it loops without a gap as the WAV does (docs/BUILDING.md,
# "The browser build"). The serial number is fixed so the same WAV always gives the same file.
EFFECTS := $(filter-out %/music.wav,$(wildcard $(NATIVE_GAME)/sounds/*.wav))
MUSIC := $(WEB_WORK)/music.ogg
MUSIC_QUALITY := 8
# libpng writes the screenshots; its library sources whole (the linker keeps what is used), with
# the configuration libpng ships prebuilt, and zlib's without its gz* file functions.
PNG_NAMES := png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
	pngwio pngwrite pngwtran pngwutil
PNG_OBJECTS := $(patsubst %,$(OBJ)/libpng/%.o,$(PNG_NAMES))
PNG_INCLUDE := $(WEB_WORK)/png-include
ZLIB_NAMES := adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil
ZLIB_OBJECTS := $(patsubst %,$(OBJ)/zlib/%.o,$(ZLIB_NAMES))

CXXFLAGS := -std=c++17 -O2 -Wall -Wextra -Isrc -I$(SDL_INCLUDE) -I$(PNG_INCLUDE) -I$(MIXER) -MMD -MP
# The game reads the music loop the page packs (see MUSIC).
$(OBJ)/src/audio/mixer_sound_player.o: CXXFLAGS += -DPEBBLESKIP_MUSIC_EXTENSION='".ogg"'
# What CMake gives the shell: the version, and the data folder relative to an installed binary
# (unused here: the page always names the data folder, /data).
VERSION := $(shell sed -n '/^project/s/.*VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
$(OBJ)/src/shell/shell.o: CXXFLAGS += -DPEBBLESKIP_VERSION='"$(VERSION)"' \
	-DPEBBLESKIP_DATA_FROM_BINARY='"../share/games/pebbleskip"'
# SDL's internal header for input a video driver receives (web_platform.cpp feeds the page's).
$(OBJ)/web/web_platform.o: CXXFLAGS += -I$(SDL)/src

# What the title needs comes in game.data; the world map's two pictures, the sound effects and
# the music loop (2.1 of its 2.9 MB, compressed) follow in late.data (with late.js, which unpacks
# it), fetched once the title is up, so the title comes in under half the time on a slow link.
LATE_PICTURES := $(NATIVE_GAME)/graphics/map.dat $(NATIVE_GAME)/graphics/map_top.dat
EARLY_PICTURES := $(filter-out $(LATE_PICTURES),$(wildcard $(NATIVE_GAME)/graphics/*))
FILE_PACKAGER := $(shell em-config EMSCRIPTEN_ROOT)/tools/file_packager.py

# The game's SDL calls that web_platform.cpp and web_audio.cpp take over; see there.
WRAPPED := SDL_Init SDL_SetVideoMode SDL_Flip SDL_PollEvent SDL_Delay SDL_Quit \
	SDL_InitSubSystem SDL_WasInit SDL_OpenAudio SDL_PauseAudio SDL_CloseAudio
LDFLAGS := -O2 -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web \
	$(addprefix -Wl$(comma)--wrap=,$(WRAPPED)) --pre-js web/page_storage.js --pre-js web/shell.js \
	--preload-file $(NATIVE_GAME)/levels.dat@/data/levels.dat \
	$(foreach f,$(EARLY_PICTURES),--preload-file $(f)@/data/graphics/$(notdir $(f))) \
	-sEXPORTED_RUNTIME_METHODS=FS_createPath,FS_createDataFile,addRunDependency,removeRunDependency

.PHONY: all
all: $(COMPRESSED) $(WEB_OUT)/LICENSE $(WEB_OUT)/THIRD_PARTY.md $(WEB_OUT)/SDL-COPYING.txt \
	$(WEB_OUT)/SDL_mixer-COPYING.txt $(WEB_OUT)/libpng-LICENSE.txt $(WEB_OUT)/libogg-COPYING.txt \
	$(WEB_OUT)/libvorbis-COPYING.txt

# Each library's Debian source package is fetched (or found in the cache) and linked in place of
# its folder; the stamp says it is there. A failed fetch stops the build with its own message
# (fetch-source says which package and why) before any link is made. Arguments: the stamp's
# name, the source package, the folder.
define SOURCE_RULE
$(WEB_WORK)/$(1).stamp: web/fetch-source
	mkdir -p $$(WEB_WORK)
	folder=$$$$(./web/fetch-source $(2) $$(WEB_CACHE)/$$(CACHE_KEY)) && ln -sfn "$$$$folder" $(3)
	touch $$@
endef
$(eval $(call SOURCE_RULE,sdl,libsdl1.2,$(SDL)))
$(eval $(call SOURCE_RULE,zlib,zlib,$(ZLIB)))
$(eval $(call SOURCE_RULE,libpng,libpng1.6,$(PNG)))
$(eval $(call SOURCE_RULE,mixer,sdl-mixer1.2,$(MIXER)))
$(eval $(call SOURCE_RULE,libogg,libogg,$(OGG)))
$(eval $(call SOURCE_RULE,libvorbis,libvorbis,$(VORBIS)))

# libogg's public headers with web/ogg_config_types.h for what its configure script would write.
$(OGG_INCLUDE)/ogg/config_types.h: web/ogg_config_types.h $(WEB_WORK)/libogg.stamp
	rm -rf $(OGG_INCLUDE)
	mkdir -p $(OGG_INCLUDE)/ogg
	cp $(OGG)/include/ogg/ogg.h $(OGG)/include/ogg/os_types.h $(OGG_INCLUDE)/ogg/
	cp web/ogg_config_types.h $@

# libpng's public headers with its prebuilt configuration, which builds it in full.
$(PNG_INCLUDE)/pnglibconf.h: $(WEB_WORK)/libpng.stamp $(WEB_WORK)/zlib.stamp
	rm -rf $(PNG_INCLUDE)
	mkdir -p $(PNG_INCLUDE)
	cp $(PNG)/png.h $(PNG)/pngconf.h $(ZLIB)/zlib.h $(ZLIB)/zconf.h $(PNG_INCLUDE)/
	cp $(PNG)/scripts/pnglibconf.h.prebuilt $@

$(SDL_INCLUDE)/SDL_config.h: web/sdl_config.h $(WEB_WORK)/sdl.stamp
	rm -rf $(SDL_INCLUDE)
	mkdir -p $(SDL_INCLUDE)
	cp $(SDL)/include/*.h $(SDL_INCLUDE)/
	cp web/sdl_config.h $@

# The sources are named through the stamp: they exist only once it is made. The flags are those
# of SDL's own build, its warnings (not ours to mend) left unshown.
$(OBJ)/sdl/%.o: $(WEB_WORK)/sdl.stamp $(SDL_INCLUDE)/SDL_config.h
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -I$(SDL_INCLUDE) -D_GNU_SOURCE=1 -fvisibility=hidden -w -c $(SDL)/$*.c -o $@

$(OBJ)/%.o: %.cpp | $(SDL_INCLUDE)/SDL_config.h $(PNG_INCLUDE)/pnglibconf.h $(WEB_WORK)/mixer.stamp
	@mkdir -p $(dir $@)
	$(EMXX) $(CXXFLAGS) -c $< -o $@

$(OBJ)/zlib/%.o: $(WEB_WORK)/zlib.stamp
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -c $(ZLIB)/$*.c -o $@

$(OBJ)/mixer/%.o: $(WEB_WORK)/mixer.stamp $(SDL_INCLUDE)/SDL_config.h $(OGG_INCLUDE)/ogg/config_types.h \
		$(WEB_WORK)/libvorbis.stamp
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -DWAV_MUSIC -DOGG_MUSIC -I$(SDL_INCLUDE) -I$(OGG_INCLUDE) -I$(VORBIS)/include -w -c $(MIXER)/$*.c -o $@

# libogg's and libvorbis's own warnings are theirs, left unshown as SDL's are.
$(OBJ)/libogg/%.o: $(OGG_INCLUDE)/ogg/config_types.h
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -I$(OGG_INCLUDE) -w -c $(OGG)/src/$*.c -o $@

$(OBJ)/libvorbis/%.o: $(OGG_INCLUDE)/ogg/config_types.h $(WEB_WORK)/libvorbis.stamp
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -I$(OGG_INCLUDE) -I$(VORBIS)/include -I$(VORBIS)/lib -w -c $(VORBIS)/lib/$*.c -o $@

# oggenc (Debian's vorbis-tools, installed with the web tool chain) at build time only.
$(MUSIC): $(NATIVE_GAME)/sounds/music.wav
	@mkdir -p $(dir $@)
	oggenc --quiet --quality $(MUSIC_QUALITY) --serial 1 -o $@.new $<
	mv $@.new $@

$(OBJ)/libpng/%.o: $(PNG_INCLUDE)/pnglibconf.h
	@mkdir -p $(dir $@)
	$(EMCC) -O2 -I$(PNG_INCLUDE) -c $(PNG)/$*.c -o $@

LIBRARY_OBJECTS := $(PNG_OBJECTS) $(ZLIB_OBJECTS) $(SDL_OBJECTS) $(MIXER_OBJECTS) $(VORBIS_OBJECTS) $(OGG_OBJECTS)
$(WEB_OUT)/game.js $(WEB_OUT)/game.wasm $(WEB_OUT)/game.data &: $(GAME_OBJECTS) $(LIBRARY_OBJECTS) web/page_storage.js web/shell.js \
		$(NATIVE_GAME)/levels.dat $(EARLY_PICTURES)
	@mkdir -p $(WEB_OUT)
	$(EMXX) $(GAME_OBJECTS) $(LIBRARY_OBJECTS) $(LDFLAGS) -o $(WEB_OUT)/game.js

$(WEB_OUT)/late.js $(WEB_OUT)/late.data &: $(LATE_PICTURES) $(EFFECTS) $(MUSIC) $(FILE_PACKAGER)
	@mkdir -p $(WEB_OUT)
	cd $(WEB_OUT) && python3 $(FILE_PACKAGER) late.data --js-output=late.js.new \
	  $(foreach f,$(LATE_PICTURES),--preload $(abspath $(f))@/data/graphics/$(notdir $(f))) \
	  $(foreach f,$(EFFECTS),--preload $(abspath $(f))@/data/sounds/$(notdir $(f))) \
	  --preload $(abspath $(MUSIC))@/data/sounds/music.ogg
	mv $(WEB_OUT)/late.js.new $(WEB_OUT)/late.js

$(WEB_OUT)/index.html: web/index.html
	@mkdir -p $(WEB_OUT)
	cp $< $@

$(WEB_OUT)/manifest.webmanifest: web/manifest.webmanifest
	@mkdir -p $(WEB_OUT)
	cp $< $@

# The game's window icon, enlarged, for the tab, the home screen and the manifest.
$(addprefix $(WEB_OUT)/,$(ICONS)) &: web/make-icons.py $(NATIVE_GAME)/graphics/icon.bmp
	@mkdir -p $(WEB_OUT)
	python3 web/make-icons.py $(NATIVE_GAME)/graphics/icon.bmp $(WEB_OUT)

# The service worker names the build by its files' fingerprint and lists them.
$(WEB_OUT)/sw.js: web/service-worker.js $(addprefix $(WEB_OUT)/,$(PAGE_FILES))
	sed -e "s/@BUILD@/$$(cd $(WEB_OUT) && cat $(PAGE_FILES) | sha256sum | cut -c1-16)/" \
	    -e "s/@FILES@/$(foreach f,$(PAGE_FILES),'$(f)',)/" -e "s/,]/]/" $< > $@.new
	mv $@.new $@

# -n: no name or time inside, so the same file always compresses to the same bytes.
$(WEB_OUT)/%.gz: $(WEB_OUT)/%
	gzip -9 -n -c $< > $@.new
	mv $@.new $@

$(WEB_OUT)/%.br: $(WEB_OUT)/% web/brotli.mjs
	node web/brotli.mjs $<

$(WEB_OUT)/LICENSE $(WEB_OUT)/THIRD_PARTY.md: $(WEB_OUT)/%: %
	@mkdir -p $(WEB_OUT)
	cp $< $@

# SDL, SDL_mixer, libogg, libvorbis and libpng are linked in statically: their licenses go with them.
# Arguments: the file shipped, the stamp of its library, the license file in the source.
define LICENSE_RULE
$(WEB_OUT)/$(1): $(WEB_WORK)/$(2).stamp
	@mkdir -p $$(WEB_OUT)
	cp $(3) $$@
endef
$(eval $(call LICENSE_RULE,SDL-COPYING.txt,sdl,$(SDL)/COPYING))
$(eval $(call LICENSE_RULE,SDL_mixer-COPYING.txt,mixer,$(MIXER)/COPYING))
$(eval $(call LICENSE_RULE,libpng-LICENSE.txt,libpng,$(PNG)/LICENSE))
$(eval $(call LICENSE_RULE,libogg-COPYING.txt,libogg,$(OGG)/COPYING))
$(eval $(call LICENSE_RULE,libvorbis-COPYING.txt,libvorbis,$(VORBIS)/COPYING))

-include $(GAME_OBJECTS:.o=.d)
