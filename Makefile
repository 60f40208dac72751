# The two commands of the README. Both install what the project needs first.
JOBS ?= $(shell nproc)

.PHONY: play test deps build bench demo clean web serve-web test-web bench-web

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
# ThreadSanitizer build of the ad networks' threads (it builds only that test), then the web build and its tests
# in a real browser. The sanitizer build plays the idle hint's walk through each cake at one screen shape (16:9);
# the CI build plays it at all five.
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
	$(MAKE) test-web

bench: build
	bash scripts/run-benchmarks

# The game in a browser (docs/web.md): the libraries built once from Debian's sources (cached outside the
# checkout), then the page in build/web. At most 4 jobs: the machine is shared.
WEB_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)
web:
	bash scripts/install-deps --web
	BAKERY_WEB_PREFIX="$$(JOBS=$(WEB_JOBS) bash scripts/build-web-deps | tail -1)" && \
	  BAKERY_WEB_PREFIX="$$BAKERY_WEB_PREFIX" cmake --preset web -DBAKERY_WEB_PREFIX="$$BAKERY_WEB_PREFIX" >/dev/null && \
	  cmake --build --preset web -j $(WEB_JOBS)

serve-web: web
	python3 scripts/serve-web

# The browser tests: the page in headless Chromium (part of `make test`).
test-web: web
	bash scripts/test-web

# The web build's figures (docs/web.md): download, first frame, frames a second in every scene.
bench-web: web
	bash scripts/bench-web

clean:
	rm -rf build
