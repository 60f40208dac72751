#pragma once
// An ad request as the game builds it before a load. The child-directed tag asks the network to treat the
// request as coming from an app for children: no personalised ad, no tracking.

namespace bakery {

struct AdRequest {
    bool child_directed = false;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& tag_for_child_directed_treatment(bool on) {
        request_.child_directed = on;
        return *this;
    }
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace bakery
