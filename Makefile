# The two commands of the README. Both install what the project needs first.
JOBS ?= $(shell nproc)

.PHONY: play test deps build bench demo clean

deps:
	bash scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# Builds and starts the game; with no display it plays the scripted demo headless.
play: build
	bash scripts/play

demo: build
	./build/release/bakery --demo --headless

# Builds and runs every test: the CI build (warnings are errors), then the sanitizer build, then the
# ThreadSanitizer build of the ad networks' threads (it builds only that test). The sanitizer build plays the idle
# hint's walk through each cake at one screen shape (16:9); the CI build plays it at all five.
test: deps
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

bench: build
	bash scripts/run-benchmarks

clean:
	rm -rf build
