# Orblith: build, run and test on Debian 12.
# `make`, `make run` and `make test` install whatever Debian packages are missing first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

PACKAGES := cmake g++ make pkg-config ninja-build ccache libgtest-dev libbenchmark-dev libhwy-dev \
            juce-modules-source xvfb xauth fonts-dejavu-core xdotool imagemagick \
            pulseaudio pulseaudio-utils libasound2-plugins jackd2 libjack-jackd2-dev

# Compiler cache shared between clones of the repository.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_SLOPPINESS := time_macros
export CCACHE_NOHASHDIR := 1

CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache

.PHONY: all deps configure build run run-asan test test-asan bench bench-sound factory factory-audit clean

all: deps build

deps:
	@missing=""; for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Configuring needs the packages (the framework's CMake files among them), whichever target asks.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The app needs an X display; without one the framework fails deep inside its window code.
run:
	@if [ -z "$$DISPLAY" ]; then echo "no display: use xvfb-run -a make run" >&2; exit 1; fi
	@$(MAKE) --no-print-directory deps build
	./$(BUILD)/bin/Orblith

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBLITH_SANITIZE=ON \
	    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target orblith_tests orblith-render orblith-listen
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -LE e2e

# The real app built with the sanitizers, to drive it by hand (xvfb-run -a make run-asan without a
# display). Leak reports are off, as for test-asan.
run-asan:
	@if [ -z "$$DISPLAY" ]; then echo "no display: use xvfb-run -a make run-asan" >&2; exit 1; fi
	@$(MAKE) --no-print-directory deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target Orblith_Standalone orblith-state
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ./$(ASAN_BUILD)/bin/Orblith

bench: deps build
	./$(BUILD)/bin/orblith_bench
	./$(BUILD)/bin/orblith-alias

# The effects' sound figures beside the benchmarks: distortion aliasing at MIDI 84 and 96 against
# the ideal output, the reverb's stereo image, every effect's bands at 44.1, 48 and 96 kHz, a saw into
# the distortion, effects switched mid-note, comb and resonator tuning.
bench-sound: deps build
	./$(BUILD)/bin/orblith-fx-quality

# Makes the factory preset set again from tools/factory-quota.md into resources/presets, on all
# cores, then builds again so the program embeds it. The same build always writes the same files.
factory: deps build
	./$(BUILD)/bin/orblith-make-factory
	cmake --build $(BUILD) -j $(JOBS)

# Measures the committed factory set as the app plays it (levels, DC, stereo, rates, duplicates).
factory-audit: deps build
	./$(BUILD)/bin/orblith-factory-audit

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
