<?xml version="1.0" encoding="UTF-8"?>
<configuration>
  <filter name="ToneMappingFilter">
    <parameter name="depthRadioButtons" value="1" valueType="int"/>
    <parameter name="detailRadioButtons" value="1" valueType="int"/>
    <parameter name="dramaRadioButtons" value="1" valueType="int"/>
    <parameter name="strength" value="0.4" valueType="float"/>
    <parameter name="styleStrength" value="0.4" valueType="float"/>
    <parameter name="contrast" value="0.5" valueType="float"/>
    <parameter name="saturation" value="0.5" valueType="float"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Natural"/>
  </group>
</configuration>
